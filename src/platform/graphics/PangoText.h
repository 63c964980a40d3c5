#pragma once

// Inside platform/graphics only: the one Pango setup shared by measuring and
// drawing, so that what is measured is exactly what is drawn.

#include "platform/graphics/GraphicsContext.h"
#include "platform/io/RuntimeLibrary.h"

#include <pango/pangocairo.h>

#include <memory>
#include <string_view>

namespace platform::pango {

// Pango and GLib load with the drawing module, not when the program starts.
// Every call into them goes through this table, which the module fills.
#define INKPEEK_PANGO_FUNCTIONS(X)                                                                                   \
    X(g_object_ref)                                                                                                  \
    X(g_object_unref)                                                                                                \
    X(g_utf8_validate)                                                                                               \
    X(g_utf8_strlen)                                                                                                 \
    X(g_utf8_find_next_char)                                                                                         \
    X(pango_attr_font_features_new)                                                                                  \
    X(pango_attr_list_insert)                                                                                        \
    X(pango_attr_list_new)                                                                                           \
    X(pango_attr_list_unref)                                                                                         \
    X(pango_cairo_context_set_font_options)                                                                          \
    X(pango_cairo_context_set_resolution)                                                                            \
    X(pango_cairo_font_map_new)                                                                                      \
    X(pango_cairo_font_map_set_resolution)                                                                           \
    X(pango_cairo_show_layout)                                                                                       \
    X(pango_context_set_language)                                                                                    \
    X(pango_context_set_round_glyph_positions)                                                                       \
    X(pango_font_description_free)                                                                                   \
    X(pango_font_description_new)                                                                                    \
    X(pango_font_description_set_family_static)                                                                      \
    X(pango_font_description_set_size)                                                                               \
    X(pango_font_description_set_weight)                                                                             \
    X(pango_font_map_create_context)                                                                                 \
    X(pango_get_log_attrs)                                                                                           \
    X(pango_language_get_default)                                                                                    \
    X(pango_layout_get_extents)                                                                                      \
    X(pango_layout_new)                                                                                              \
    X(pango_layout_set_attributes)                                                                                   \
    X(pango_layout_set_font_description)                                                                             \
    X(pango_layout_set_single_paragraph_mode)                                                                        \
    X(pango_layout_set_text)

struct Library {
    INKPEEK_PANGO_FUNCTIONS(INKPEEK_RUNTIME_FUNCTION)
};

// The module's table, once per process, with the system's font
// configuration read before Pango first runs; throws LibraryLoadError.
const Library& library();

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { library().g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A single-paragraph layout of the plain (never markup) text in `font`, from
// this thread's text context. Callers only read it: the same text in the same
// font may come back as the same layout, already shaped.
LayoutPtr makeLayout(std::string_view text, const Font& font);

// The layout's logical box in units.
Size layoutSize(PangoLayout* layout);

} // namespace platform::pango
