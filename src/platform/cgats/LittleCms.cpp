#include "platform/cgats/LittleCms.h"

#include "platform/io/RuntimeLibrary.h"

namespace platform {

const LittleCms& littleCms()
{
    static const LittleCms loaded = [] {
        void* library = openRuntimeLibrary("liblcms2.so.2", "colour");
        LittleCms functions;
#define INKPEEK_LCMS_RESOLVE(name) functions.name = reinterpret_cast<decltype(&::name)>(runtimeSymbol(library, #name, "colour"));
        INKPEEK_LCMS_FUNCTIONS(INKPEEK_LCMS_RESOLVE)
#undef INKPEEK_LCMS_RESOLVE
        return functions;
    }();
    return loaded;
}

} // namespace platform
