#include "platform/io/RuntimeLibrary.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sys/resource.h>
#include <string_view>
#include <unistd.h>

#ifndef INKPEEK_DRAWING_INTERFACE
#error "INKPEEK_DRAWING_INTERFACE names the interface of the module this build makes"
#endif
#ifndef INKPEEK_MODULES_FROM_BINDIR
#define INKPEEK_MODULES_FROM_BINDIR "../lib/inkpeek/"
#endif
#ifndef INKPEEK_MODULES_FROM_LIBEXECDIR
#define INKPEEK_MODULES_FROM_LIBEXECDIR "../../lib/inkpeek/"
#endif

// A program that links the modules (the tests, benchmarks and fuzz targets)
// has the entry points already; the program and its viewer do not, and open
// them.
extern "C" [[gnu::weak]] const platform::DrawingModule* inkpeek_drawing_module();
extern "C" [[gnu::weak]] const platform::TextModule* inkpeek_text_module();
extern "C" [[gnu::weak]] const platform::UnicodeModule* inkpeek_unicode_module();
extern "C" [[gnu::weak]] const platform::ColourModule* inkpeek_colour_module();

namespace platform {

LibraryLoadError::LibraryLoadError(std::string_view libraries, const std::string& reason)
    : m_message("cannot load the " + std::string(libraries) + " libraries: " + reason)
{
}

namespace {

std::string programFolder()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof self)
        return {};
    const std::string_view path(self, static_cast<size_t>(length));
    return std::string(path.substr(0, path.rfind('/') + 1));
}

// Beside the program in a build folder, else where the install put it
// relative to the program (the command in bin/, the viewer in libexec/), so
// that one build works under /usr, /usr/local or a staging folder. Only the
// program's own tree is searched: never a path from the environment.
void* openModule(std::string_view name, std::string_view libraries)
{
    const std::string folder = programFolder();
    if (folder.empty())
        throw LibraryLoadError(libraries, "the program's folder is unknown");
    for (const std::string_view relative :
        { std::string_view(), std::string_view(INKPEEK_MODULES_FROM_BINDIR),
            std::string_view(INKPEEK_MODULES_FROM_LIBEXECDIR) }) {
        const std::string candidate = folder + std::string(relative) + std::string(name);
        if (access(candidate.c_str(), F_OK) != 0)
            continue;
        // Lazily: the module binds its own calls on loading (it is linked with
        // -z now), and binding all of its libraries' calls up front cost more.
        void* module = dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!module) {
            const char* reason = dlerror();
            throw LibraryLoadError(libraries, reason ? reason : candidate);
        }
        return module;
    }
    throw LibraryLoadError(libraries, std::string(name) + " is not installed with the program");
}

// What a module is and which libraries it brings, as messages name them.
struct ModuleName {
    std::string_view file;
    const char* entryPoint;
    std::string_view role;
    std::string_view libraries;
};

// The module's entry point: linked into the program, else from the module
// opened by name.
template <typename Module>
const Module& loadModule(const Module* (*linked)(), const ModuleName& name)
{
    auto* entry = linked;
    if (!entry) {
        void* module = openModule(name.file, name.libraries);
        entry = reinterpret_cast<decltype(entry)>(dlsym(module, name.entryPoint));
        if (!entry) {
            dlclose(module);
            throw LibraryLoadError(name.libraries,
                std::string(name.file) + " is not inkpeek's " + std::string(name.role) + " module");
        }
    }
    const Module* loaded = entry();
    if (!loaded || !loaded->interface || std::strcmp(loaded->interface, INKPEEK_DRAWING_INTERFACE) != 0)
        throw LibraryLoadError(name.libraries, std::string(name.file) + " belongs to another build of inkpeek");
    return *loaded;
}

bool isLoaded(const char* soname)
{
    void* library = dlopen(soname, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library)
        return false;
    dlclose(library);
    return true;
}

// Under an address-space limit the libraries need room for what they map
// and reserve as they start and draw (GLib's threads, Fontconfig's caches,
// Cairo's surfaces): a reservation that fails inside GLib aborts the process
// there instead of reporting it. Measured as the smallest limit under which
// every example, a contact sheet of them and a batch of them on two workers
// draw at scale 2, less the address space in use when the module loads: 56
// MiB on one thread, 72 MiB for the batch (with one heap arena, HeapSetup.h).
constexpr std::size_t kDrawingAddressSpace = std::size_t { 80 } << 20;

std::string mebibytes(std::size_t bytes) { return std::to_string((bytes + (1u << 19)) >> 20) + " MiB"; }

void requireAddressSpace()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    std::size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const std::size_t used = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    if (room < kDrawingAddressSpace)
        throw LibraryLoadError("drawing", "the address-space limit of " + mebibytes(limit.rlim_cur) + " leaves "
            + mebibytes(room) + " to draw in, less than the " + mebibytes(kDrawingAddressSpace) + " drawing needs");
}

bool fontconfigWasLoaded = false;

const DrawingModule& loadDrawingModule()
{
    requireAddressSpace();
    fontconfigWasLoaded = isLoaded("libfontconfig.so.1");
    return loadModule(&inkpeek_drawing_module,
        { "libinkpeek-draw.so", "inkpeek_drawing_module", "drawing", "drawing" });
}

} // namespace

const DrawingModule& drawingModule()
{
    // A throwing initialisation leaves it to the next call to try again.
    static const DrawingModule& module = loadDrawingModule();
    return module;
}

const TextModule& textModule()
{
    static const TextModule& module = []() -> const TextModule& {
        drawingModule();
        return loadModule(&inkpeek_text_module, { "libinkpeek-text.so", "inkpeek_text_module", "text", "drawing" });
    }();
    return module;
}

const ColourModule& colourModule()
{
    static const ColourModule& module = loadModule(
        &inkpeek_colour_module, { "libinkpeek-colour.so", "inkpeek_colour_module", "colour", "colour" });
    return module;
}

const UnicodeModule& unicodeModule()
{
    static const UnicodeModule& module = loadModule(
        &inkpeek_unicode_module, { "libinkpeek-unicode.so", "inkpeek_unicode_module", "Unicode", "Unicode" });
    return module;
}

bool fontconfigLoadedBeforeDrawingModule()
{
    drawingModule();
    return fontconfigWasLoaded;
}

} // namespace platform
