// The text module's entry point: Pango's and Fontconfig's functions in the
// tables the rest of the program calls them through.

#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/PangoText.h"
#include "platform/io/RuntimeLibrary.h"

namespace {

const platform::pango::Library pango { INKPEEK_PANGO_FUNCTIONS(INKPEEK_LINKED_FUNCTION) };
const platform::FontconfigLibrary fontconfig { INKPEEK_FONTCONFIG_FUNCTIONS(INKPEEK_LINKED_FUNCTION) };

const platform::TextModule module {
    .interface = INKPEEK_DRAWING_INTERFACE,
    .pango = &pango,
    .fontconfig = &fontconfig,
};

} // namespace

extern "C" [[gnu::visibility("default")]] const platform::TextModule* inkpeek_text_module() { return &module; }
