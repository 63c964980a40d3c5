#pragma once

// The larger libraries are linked the ordinary way into private modules of
// ours, which a command loads when it first needs them rather than at the
// program's start:
//   libinkpeek-draw.so     Cairo (with pixman, FreeType, Fontconfig and X11's
//                          client libraries, which Cairo itself links) and the
//                          PNG deflater: a picture without text;
//   libinkpeek-text.so     Pango and pangocairo with HarfBuzz, FriBidi, GLib,
//                          GObject and GIO: opened only when text is laid out;
//   libinkpeek-unicode.so  ICU: opened only for text beyond ASCII, or to sort
//                          names;
//   libinkpeek-colour.so   LittleCMS: opened only for colour maths (XYZ
//                          values, colour differences).
// The commands that only read an ASCII file load none; a small thumbnail
// loads only the first. Each module hands over the functions it was linked
// with as tables; the linker fills them, so a library that is missing or of
// another soname stops the module from loading, never a later call.

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct CairoLibrary;
struct FontconfigLibrary;
struct LittleCms;
class DeflateStream;
namespace pango {
struct Library;
}

// What the drawing module hands over.
struct DrawingModule {
    // The interface the module was built for; a module of another build is
    // refused.
    const char* interface = nullptr;
    const CairoLibrary* cairo = nullptr;
    // A zlib stream made by the deflater the build chose.
    std::unique_ptr<DeflateStream> (*makeDeflateStream)() = nullptr;
};

// What the text module hands over.
struct TextModule {
    const char* interface = nullptr;
    const pango::Library* pango = nullptr;
    const FontconfigLibrary* fontconfig = nullptr;
};

// What the colour module hands over.
struct ColourModule {
    const char* interface = nullptr;
    const LittleCms* littleCms = nullptr;
};

// What the Unicode module hands over: ICU's services where plain ASCII
// handling is not enough (platform/text decides).
struct UnicodeModule {
    const char* interface = nullptr;
    // Full case mappings of the root locale.
    std::string (*lowercased)(std::string_view text) = nullptr;
    std::string (*uppercased)(std::string_view text) = nullptr;
    // Category Zs; with `orLineBreak`, also Zl and Zp.
    bool (*isSpaceSeparator)(char32_t codePoint, bool orLineBreak) = nullptr;
    // The root collation with digit runs compared by value: negative, zero or
    // positive.
    int (*collate)(std::string_view a, std::string_view b) = nullptr;
    // NFC, or the text as it is where it is not valid UTF-8.
    std::string (*nfc)(std::string_view text) = nullptr;
};

// A module or a library it needs could not be loaded. The message is one
// line fit to show to the user.
class LibraryLoadError : public std::exception {
public:
    // `libraries` names what failed to load in the message ("drawing").
    LibraryLoadError(std::string_view libraries, const std::string& reason);
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// The module, loaded on first use in this process. Throws LibraryLoadError
// when it cannot be loaded; a later call tries again.
const DrawingModule& drawingModule();

// The text module, loaded on first use after the drawing module (text is
// drawn with Cairo). Throws LibraryLoadError as drawingModule does.
const TextModule& textModule();

// The colour module, loaded on first use; throws LibraryLoadError as
// drawingModule does.
const ColourModule& colourModule();

// The Unicode module, loaded on first use; throws LibraryLoadError as
// drawingModule does.
const UnicodeModule& unicodeModule();

// Whether Fontconfig was in the process before our modules brought it (a
// toolkit's, whose configuration may be in use). Loads the drawing module.
bool fontconfigLoadedBeforeDrawingModule();

} // namespace platform

// The modules' entry points.
extern "C" const platform::DrawingModule* inkpeek_drawing_module();
extern "C" const platform::TextModule* inkpeek_text_module();
extern "C" const platform::UnicodeModule* inkpeek_unicode_module();
extern "C" const platform::ColourModule* inkpeek_colour_module();

// A table of a library's functions is a struct with one member for each
// name of an X-macro list, of the function's own name and type:
//     struct Table { LIST(INKPEEK_RUNTIME_FUNCTION) };
// and the module fills it with the functions it was linked with:
//     const Table table { LIST(INKPEEK_LINKED_FUNCTION) };
#define INKPEEK_RUNTIME_FUNCTION(name) decltype(&::name) name = nullptr;
#define INKPEEK_LINKED_FUNCTION(name) &::name,
