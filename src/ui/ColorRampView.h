#pragma once

#include "model/QLLab.h"
#include "platform/view/View.h"

#include <utility>
#include <vector>

// A horizontal strip with rounded corners in which the display colours of a
// sequence of L*a*b* samples blend evenly from left to right.
class QLColorRampView : public platform::View {
public:
    std::string_view typeName() const override { return "QLColorRampView"; }

    // In drawing order, left to right. Setting them does not repaint: the
    // owner asks for that.
    const std::vector<QLLab>& labs() const { return m_labs; }
    void setLabs(std::vector<QLLab> labs) { m_labs = std::move(labs); }

    // Draws the whole strip into `bounds`, in unflipped coordinates.
    void drawInBounds(platform::GraphicsContext& context, platform::Rect bounds) const;
    void draw(platform::GraphicsContext& context) override { drawInBounds(context, bounds()); }

private:
    std::vector<QLLab> m_labs;
};
