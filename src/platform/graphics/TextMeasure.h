#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Text as every context over Cairo lays it out: one line, "Inter" with
// "DejaVu Sans" behind it, at 72 dpi so that one font point is one unit, with
// unhinted metrics so that sizes do not depend on the output's scale.

// The size of the text's box on one line; its height is the font's line
// height, also for empty text.
Size measureText(std::string_view text, const Font& font);

// The height of one line of text in `font`.
double lineHeight(const Font& font);

// The longest start of `text` (cut between user-perceived characters) that,
// followed by "…", is at most `width` wide by `measureWidth`; `text` itself
// when it fits, empty when not even the ellipsis fits.
std::string truncateTail(
    std::string_view text, double width, const std::function<double(std::string_view)>& measureWidth);

// `text` made safe to lay out: invalid UTF-8 and NUL characters become
// U+FFFD, so that no input can make the text engine refuse or cut it.
std::string sanitizedText(std::string_view text);

} // namespace platform
