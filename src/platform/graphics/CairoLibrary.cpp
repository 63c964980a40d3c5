#include "platform/graphics/CairoLibrary.h"

namespace platform {

INKPEEK_DEFINE_RUNTIME_TABLE(CairoLibrary, cairoLibrary, INKPEEK_CAIRO_FUNCTIONS, "libcairo.so.2", "drawing")

} // namespace platform
