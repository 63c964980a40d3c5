#pragma once

#include "model/QLLab.h"
#include "platform/graphics/Geometry.h"

#include <utility>
#include <vector>

namespace platform {
class GraphicsContext;
}

// A horizontal strip with rounded corners in which the display colours of a
// sequence of L*a*b* samples blend evenly from left to right.
class QLColorRampView {
public:
    // In drawing order, left to right. Setting them does not repaint: the
    // owner asks for that.
    const std::vector<QLLab>& labs() const { return m_labs; }
    void setLabs(std::vector<QLLab> labs) { m_labs = std::move(labs); }

    // Draws the whole strip into `bounds`, in unflipped coordinates.
    void drawInBounds(platform::GraphicsContext& context, platform::Rect bounds) const;

private:
    std::vector<QLLab> m_labs;
};
