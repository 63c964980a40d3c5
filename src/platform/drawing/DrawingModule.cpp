// The drawing module's entry point: the functions of the libraries it is
// linked with, in the tables the rest of the program calls them through.

#include "platform/graphics/CairoLibrary.h"
#include "platform/graphics/DeflateStream.h"
#include "platform/io/RuntimeLibrary.h"

namespace {

const platform::CairoLibrary cairo { INKPEEK_CAIRO_FUNCTIONS(INKPEEK_LINKED_FUNCTION) };

const platform::DrawingModule module {
    .interface = INKPEEK_DRAWING_INTERFACE,
    .cairo = &cairo,
#if INKPEEK_WITH_ISAL
    .makeDeflateStream = platform::makeIsalDeflateStream,
#else
    .makeDeflateStream = platform::makeZlibDeflateStream,
#endif
};

} // namespace

extern "C" [[gnu::visibility("default")]] const platform::DrawingModule* inkpeek_drawing_module() { return &module; }
