// The colour module's entry point: LittleCMS's functions in the table the
// colour maths calls them through. A module of its own, since a picture
// seldom needs it and mapping it cost a thumbnail a quarter of a millisecond.

#include "platform/colormath/LittleCms.h"
#include "platform/io/RuntimeLibrary.h"

namespace {

const platform::LittleCms littleCms { INKPEEK_LCMS_FUNCTIONS(INKPEEK_LINKED_FUNCTION) };

const platform::ColourModule module {
    .interface = INKPEEK_DRAWING_INTERFACE,
    .littleCms = &littleCms,
};

} // namespace

extern "C" [[gnu::visibility("default")]] const platform::ColourModule* inkpeek_colour_module() { return &module; }
