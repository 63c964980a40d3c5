#pragma once

// Inside platform/graphics only: the one Pango setup shared by measuring and
// drawing, so that what is measured is exactly what is drawn.

#include "platform/graphics/GraphicsContext.h"

#include <pango/pango.h>

#include <memory>
#include <string_view>

namespace platform::pango {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A single-paragraph layout of the plain (never markup) text in `font`, from
// this thread's text context.
LayoutPtr makeLayout(std::string_view text, const Font& font);

// The layout's logical box in units.
Size layoutSize(PangoLayout* layout);

} // namespace platform::pango
