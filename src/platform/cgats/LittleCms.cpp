/*
 * Instantiates the run-time table through which the CGATS code calls LittleCMS functions.
 */
#include "platform/cgats/LittleCms.h"

namespace platform {

INKPEEK_DEFINE_RUNTIME_TABLE(LittleCms, littleCms, INKPEEK_LCMS_FUNCTIONS, "liblcms2.so.2", "colour")

} // namespace platform
