#pragma once

namespace platform {

// A colour as four numbers from 0 to 1: red, green and blue sRGB-encoded,
// alpha straight (not premultiplied).
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Color&) const = default;
};

} // namespace platform
