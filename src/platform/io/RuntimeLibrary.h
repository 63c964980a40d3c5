#pragma once

// The drawing libraries (Cairo, Pango, Fontconfig, LittleCMS and the PNG
// deflater, with the score of libraries they bring) are linked the ordinary
// way into one private module of ours, which a command loads when it first
// needs them rather than at the program's start: the commands that only read
// a file never pay for them. The module hands over the functions it was
// linked with as tables; the linker fills them, so a library that is missing
// or of another soname stops the module from loading, never a later call.

#include <cstddef>
#include <exception>
#include <memory>
#include <string>

namespace platform {

struct CairoLibrary;
struct LittleCms;
class DeflateStream;
namespace pango {
struct Library;
}

// What the module hands over.
struct DrawingModule {
    // The interface the module was built for; a module of another build is
    // refused.
    const char* interface = nullptr;
    const CairoLibrary* cairo = nullptr;
    const pango::Library* pango = nullptr;
    const LittleCms* littleCms = nullptr;
    // A zlib stream made by the deflater the build chose.
    std::unique_ptr<DeflateStream> (*makeDeflateStream)() = nullptr;
};

// The module or a library it needs could not be loaded. The message is one
// line fit to show to the user.
class LibraryLoadError : public std::exception {
public:
    explicit LibraryLoadError(const std::string& reason);
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// The module, loaded on first use in this process. Throws LibraryLoadError
// when it cannot be loaded; a later call tries again.
const DrawingModule& drawingModule();

// Whether Fontconfig was in the process before the module brought it (a
// toolkit's, whose configuration may be in use). Loads the module.
bool fontconfigLoadedBeforeDrawingModule();

} // namespace platform

// The module's one entry point.
extern "C" const platform::DrawingModule* inkpeek_drawing_module();

// A table of a library's functions is a struct with one member for each
// name of an X-macro list, of the function's own name and type:
//     struct Table { LIST(INKPEEK_RUNTIME_FUNCTION) };
// and the module fills it with the functions it was linked with:
//     const Table table { LIST(INKPEEK_LINKED_FUNCTION) };
#define INKPEEK_RUNTIME_FUNCTION(name) decltype(&::name) name = nullptr;
#define INKPEEK_LINKED_FUNCTION(name) &::name,
