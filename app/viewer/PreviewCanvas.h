#pragma once

#include "platform/graphics/Appearance.h"
#include "platform/view/View.h"

#include <string>

typedef struct _cairo_surface cairo_surface_t;

// The window's picture: the laid-out tree drawn onto an image in memory the
// way the render command draws it (the appearance's window background, then
// the tree through the platform's Cairo context), so that what the window
// shows and what a rendered PNG holds are the same. An image rather than the
// toolkit's own drawing target, since the plot's spheres are painted from
// cached sprites only on images.
class PreviewCanvas {
public:
    PreviewCanvas() = default;
    ~PreviewCanvas();
    PreviewCanvas(const PreviewCanvas&) = delete;
    PreviewCanvas& operator=(const PreviewCanvas&) = delete;

    // Draws `root` at its size, `scale` pixels a point. False when no image
    // of that size can be made.
    bool draw(platform::View& root, platform::Appearance::Mode mode, double scale);

    // The last drawing; null before the first.
    cairo_surface_t* surface() const { return m_surface; }
    double scale() const { return m_scale; }

    // The last drawing as PNG bytes; empty before the first.
    std::string pngBytes() const;

private:
    cairo_surface_t* m_surface = nullptr;
    double m_scale = 1;
};
