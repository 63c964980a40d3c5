#include "platform/io/RuntimeLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace platform {

namespace {

[[noreturn]] void failToLoad(const char* role, const char* reason)
{
    std::fprintf(stderr, "inkpeek: cannot load the %s library: %s\n", role, reason ? reason : "unknown error");
    std::_Exit(1);
}

} // namespace

void* openRuntimeLibrary(const char* soname, const char* role)
{
    void* library = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        failToLoad(role, dlerror());
    return library;
}

bool isRuntimeLibraryLoaded(const char* soname)
{
    void* library = dlopen(soname, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

void* runtimeSymbol(void* library, const char* name, const char* role)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        failToLoad(role, dlerror());
    return symbol;
}

} // namespace platform
