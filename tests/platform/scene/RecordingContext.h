/*
 * Stands in for a real drawing surface and stores filled paths, radial gradients and shaded discs
 * in call order. Strokes, linear gradients, text, clipping and saved state leave no trace, so a
 * test cannot see them in the records.
 */
#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <string>
#include <vector>

namespace platform::scene::test {

// Keeps every fill as a record, so that tests can check what was drawn and
// in which order.
class RecordingContext final : public GraphicsContext {
public:
    enum class Kind { fill, radialGradient, shadedDisc };
    // One struct serves the three kinds, and the fields that a kind does not use keep empty
    // values. The push_back calls below fill it by position, so a new or moved field means
    // changing them as well.
    struct Record {
        Kind kind = Kind::fill;
        Path path;
        Color color; // fill
        std::vector<GradientStop> stops; // radial gradient
        Point focus;
        Point center;
        double radius = 0;
        ShadedDisc disc; // shaded disc
    };

    // Nothing here empties the list, so a second rendering needs a fresh context.
    std::vector<Record> records;

    // Semantic colours resolve against the light appearance, whatever the system uses.
    const Appearance& appearance() const override { return Appearance::light(); }
    void save() override { }
    void restore() override { }
    void clip(const Path&) override { }
    void fill(const Path& path, Color color) override { records.push_back({ Kind::fill, path, color, {}, {}, {}, 0, {} }); }
    void stroke(const Path&, Color, const StrokeStyle&) override { }
    void drawLinearGradient(const std::vector<GradientStop>&, Point, Point) override { }
    void fillRadialGradient(const Path& path, const std::vector<GradientStop>& stops, Point focus, Point center,
        double radius) override
    {
        records.push_back({ Kind::radialGradient, path, {}, stops, focus, center, radius, {} });
    }
    void fillShadedDisc(const ShadedDisc& disc) override
    {
        records.push_back({ Kind::shadedDisc, {}, {}, {}, {}, {}, 0, disc });
    }
    Size measureText(std::string_view, const Font&) override { return {}; }
    void drawText(std::string_view, Point, const Font&, Color) override { }
};

} // namespace platform::scene::test
