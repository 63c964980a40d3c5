/*
 * Stands in for a drawing surface in tests that need to know which text was drawn, and with which
 * attributes. Text calls are appended in order to a public list, while paths, gradients and
 * clipping leave no trace, so text that a clip would hide is recorded as well.
 */
#pragma once

// Remembers the text drawn through it; measures like the Cairo context.

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasure.h"

#include <string>
#include <vector>

namespace platform::testing {

struct DrawnText {
    std::string text;
    Point origin;
    Font font;
    Color color;
};

class RecordingContext final : public GraphicsContext {
public:
    const Appearance& appearance() const override { return Appearance::dark(); }
    void save() override { }
    void restore() override { }
    void clip(const Path&) override { }
    void fill(const Path&, Color) override { }
    void stroke(const Path&, Color, const StrokeStyle&) override { }
    void drawLinearGradient(const std::vector<GradientStop>&, Point, Point) override { }
    void fillRadialGradient(const Path&, const std::vector<GradientStop>&, Point, Point, double) override { }
    // The qualified name is needed: a plain call would find this method again and recurse without
    // end.
    Size measureText(std::string_view text, const Font& font) override { return platform::measureText(text, font); }
    void drawText(std::string_view text, Point origin, const Font& font, Color color) override
    {
        // The view is copied into a string, so the record outlives the caller's buffer.
        texts.push_back({ std::string(text), origin, font, color });
    }

    std::vector<DrawnText> texts;
};

} // namespace platform::testing
