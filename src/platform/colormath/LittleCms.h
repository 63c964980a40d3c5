#pragma once

// LittleCMS loads when a file first needs it (a measurement file, a colour
// difference), not when the program starts: reading a curve file or drawing
// its picture never pays for it. Every call into it goes through this table,
// which the colour module fills.

#include <lcms2.h>

#include "platform/io/RuntimeLibrary.h"

namespace platform {

#define INKPEEK_LCMS_FUNCTIONS(X)                                                                                    \
    X(cmsAdaptToIlluminant)                                                                                          \
    X(cmsCIE2000DeltaE)                                                                                              \
    X(cmsD50_XYZ)                                                                                                    \
    X(cmsXYZ2Lab)

struct LittleCms {
    INKPEEK_LCMS_FUNCTIONS(INKPEEK_RUNTIME_FUNCTION)
};

// The module's table, loaded once per process; throws LibraryLoadError.
const LittleCms& littleCms();

} // namespace platform
