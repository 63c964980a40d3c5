/*
 * Turns one list of function names into a struct with a callable member for each, and hands out
 * one shared table by const reference. A drawing call such as CairoGraphicsContext::save() asks
 * cairoLibrary() for the table, then calls the member that carries the Cairo function's own name
 * with the usual arguments. No setup call has to come first, because the accessor goes to
 * drawingModule() itself; the price is that a caller's first drawing call can be the one that
 * throws. The Cairo and zlib headers supply types, prototypes and enumerators such as
 * CAIRO_FORMAT_ARGB32, which are compile-time constants and need no table.
 */
#pragma once

// Cairo with the libraries it brings (Fontconfig, FreeType, pixman, zlib and
// X11's client libraries: a score of them) loads with the drawing module when
// the first surface is made, not when the program starts: a command that only
// reads a file never pays for them. Every call into Cairo and zlib goes
// through this table, which the module fills.

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <zlib.h>

#include "platform/io/RuntimeLibrary.h"

namespace platform {

// The list is a macro that takes another macro, X, and applies it to each name, so the names are
// written once whatever is made from them. A function has to be listed here before
// cairoLibrary().name(...) compiles; calling the global function instead would make the linker
// look for the library itself and undo the late loading. A name listed twice would declare the
// same member twice. Each line but the last ends in a backslash, and lines are joined before
// comments are removed, so a // comment between entries would swallow all the names after it.
#define INKPEEK_CAIRO_FUNCTIONS(X)                                                                                   \
    X(cairo_arc)                                                                                                     \
    X(cairo_clip)                                                                                                    \
    X(cairo_close_path)                                                                                              \
    X(cairo_create)                                                                                                  \
    X(cairo_curve_to)                                                                                                \
    X(cairo_destroy)                                                                                                 \
    X(cairo_fill)                                                                                                    \
    X(cairo_get_antialias)                                                                                           \
    X(cairo_font_options_create)                                                                                     \
    X(cairo_font_options_destroy)                                                                                    \
    X(cairo_font_options_set_hint_metrics)                                                                           \
    X(cairo_font_options_set_hint_style)                                                                             \
    X(cairo_format_stride_for_width)                                                                                 \
    X(cairo_get_matrix)                                                                                              \
    X(cairo_get_target)                                                                                              \
    X(cairo_has_current_point)                                                                                       \
    X(cairo_identity_matrix)                                                                                         \
    X(cairo_image_surface_create)                                                                                    \
    X(cairo_image_surface_create_for_data)                                                                           \
    X(cairo_image_surface_get_data)                                                                                  \
    X(cairo_image_surface_get_format)                                                                                \
    X(cairo_image_surface_get_height)                                                                                \
    X(cairo_image_surface_get_stride)                                                                                \
    X(cairo_image_surface_get_width)                                                                                 \
    X(cairo_line_to)                                                                                                 \
    X(cairo_mask_surface)                                                                                            \
    X(cairo_move_to)                                                                                                 \
    X(cairo_new_path)                                                                                                \
    X(cairo_paint)                                                                                                   \
    X(cairo_pattern_add_color_stop_rgba)                                                                             \
    X(cairo_pattern_create_linear)                                                                                   \
    X(cairo_pattern_create_radial)                                                                                   \
    X(cairo_pattern_destroy)                                                                                         \
    X(cairo_pattern_set_extend)                                                                                      \
    X(cairo_pdf_surface_create_for_stream)                                                                           \
    X(cairo_pdf_surface_set_metadata)                                                                                \
    X(cairo_rectangle)                                                                                               \
    X(cairo_restore)                                                                                                 \
    X(cairo_save)                                                                                                    \
    X(cairo_scale)                                                                                                   \
    X(cairo_set_dash)                                                                                                \
    X(cairo_set_fill_rule)                                                                                           \
    X(cairo_set_line_cap)                                                                                            \
    X(cairo_set_antialias)                                                                                           \
    X(cairo_set_line_join)                                                                                           \
    X(cairo_set_line_width)                                                                                          \
    X(cairo_set_matrix)                                                                                              \
    X(cairo_set_source)                                                                                              \
    X(cairo_set_source_rgba)                                                                                         \
    X(cairo_set_source_surface)                                                                                      \
    X(cairo_show_page)                                                                                               \
    X(cairo_status)                                                                                                  \
    X(cairo_stroke)                                                                                                  \
    X(cairo_surface_destroy)                                                                                         \
    X(cairo_surface_finish)                                                                                          \
    X(cairo_surface_flush)                                                                                           \
    X(cairo_surface_get_type)                                                                                        \
    X(cairo_surface_status)                                                                                          \
    X(cairo_svg_surface_create_for_stream)                                                                           \
    X(cairo_svg_surface_set_document_unit)                                                                           \
    X(cairo_translate)                                                                                               \
    X(cairo_user_to_device)                                                                                          \
    X(crc32_z)

// The members follow the order of the list, so inserting or moving a name shifts the ones behind
// it: the code that fills the table and the code that calls through it must be built from the same
// list. The table is needed for release as well as for drawing: PatternDeleter calls
// cairo_pattern_destroy through it, and the destructor of Canvas::Surface calls cairo_destroy and
// then cairo_surface_destroy. It must therefore stay valid until the last pattern, context and
// surface is gone. Callers get it as const, so they cannot point an entry elsewhere.
struct CairoLibrary {
    // Here X becomes INKPEEK_RUNTIME_FUNCTION, so the body starts as
    // INKPEEK_RUNTIME_FUNCTION(cairo_arc) INKPEEK_RUNTIME_FUNCTION(cairo_clip) and runs on to
    // crc32_z. Neither the list nor this line puts a semicolon between entries, so that macro has
    // to end each member declaration itself. Because a member has the same name as the global
    // function, the object in front decides which is meant: cairoLibrary().cairo_fill(m_cairo)
    // finds the member, while a bare cairo_fill(m_cairo) outside the struct finds the header's
    // prototype.
    INKPEEK_CAIRO_FUNCTIONS(INKPEEK_RUNTIME_FUNCTION)
};

// The module's table, loaded once per process; throws LibraryLoadError.
const CairoLibrary& cairoLibrary();

} // namespace platform
