/*
 * Looks the Cairo table up through the drawing module on every call.
 */
#include "platform/graphics/CairoLibrary.h"

namespace platform {

const CairoLibrary& cairoLibrary() { return *drawingModule().cairo; }

} // namespace platform
