#pragma once

#include "platform/view/View.h"

// The ground of a thumbnail: a light rounded card with a thin border, so that
// the picture reads the same on light and dark file-manager backgrounds.
class ThumbnailCardView : public platform::View {
public:
    std::string_view typeName() const override { return "ThumbnailCardView"; }
    bool isFlipped() const override { return true; }
    void draw(platform::GraphicsContext& context) override;
};

// Colour ramp strips, one above the other, sharing the height evenly with
// small gaps; a few strips keep the proportions of a ramp and sit centred.
class ThumbnailRampStack : public platform::View {
public:
    std::string_view typeName() const override { return "ThumbnailRampStack"; }

    // The most strips a thumbnail shows; more would be thinner than a line.
    static constexpr size_t maximumStrips = 12;

protected:
    void layoutChildren() override;
};

// A ramp strip above a curve graph, as the preview shows them: views with a
// required height keep it, the others share what is left.
class ThumbnailColumn : public platform::View {
public:
    std::string_view typeName() const override { return "ThumbnailColumn"; }

protected:
    void layoutChildren() override;
};
