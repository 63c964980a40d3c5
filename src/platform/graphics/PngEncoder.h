#pragma once

#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// The PNG file of an ARGB32 image surface: RGB when every pixel is opaque,
// RGBA otherwise, compressed for speed (a preview is written once and shown
// at once; a few percent of size matter less than the time).
std::optional<std::string> encodePng(cairo_surface_t* surface);

} // namespace platform
