#pragma once

#include "platform/graphics/GraphicsContext.h"

// The look every graph of a preview shares, so that a curve graph, a
// comparison and a wedge's graphs sit side by side as one family.
namespace graphStyle {

inline constexpr double plotCornerRadius = 3;
inline constexpr double gridLineWidth = 0.5;
inline constexpr double frameLineWidth = 1;
inline constexpr double curveLineWidth = 1.8;
// A's lines in a comparison: lighter on either background.
inline constexpr double lighterAlpha = 0.55;

inline const platform::Font axisFont{
    .size = 9, .weight = platform::FontWeight::regular, .tabularDigits = true};
inline const platform::Font legendFont{.size = 9,
                                       .weight = platform::FontWeight::medium};

} // namespace graphStyle
