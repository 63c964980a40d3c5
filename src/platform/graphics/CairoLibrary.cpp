#include "platform/graphics/CairoLibrary.h"

#include "platform/io/RuntimeLibrary.h"

namespace platform {

const CairoLibrary& cairoLibrary()
{
    static const CairoLibrary loaded = [] {
        // Lookups in Cairo's handle find its dependencies' functions too.
        void* library = openRuntimeLibrary("libcairo.so.2", "drawing");
        CairoLibrary functions;
#define INKPEEK_CAIRO_RESOLVE(name) functions.name = reinterpret_cast<decltype(&::name)>(runtimeSymbol(library, #name, "drawing"));
        INKPEEK_CAIRO_FUNCTIONS(INKPEEK_CAIRO_RESOLVE)
#undef INKPEEK_CAIRO_RESOLVE
        return functions;
    }();
    return loaded;
}

} // namespace platform
