#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace test {

// Every call made to a RecordingGraphicsContext, in order, with its arguments.
// Drawing calls also keep the clip paths in effect when they were made,
// outermost first.

struct SaveCall {
    bool operator==(const SaveCall&) const = default;
};

struct RestoreCall {
    bool operator==(const RestoreCall&) const = default;
};

struct ClipCall {
    platform::Path path;
    bool operator==(const ClipCall&) const = default;
};

struct FillCall {
    platform::Path path;
    platform::Color color;
    std::vector<platform::Path> clips;
    bool operator==(const FillCall&) const = default;
};

struct StrokeCall {
    platform::Path path;
    platform::Color color;
    platform::StrokeStyle style;
    std::vector<platform::Path> clips;
    bool operator==(const StrokeCall&) const = default;
};

struct LinearGradientCall {
    std::vector<platform::GradientStop> stops;
    platform::Point start;
    platform::Point end;
    std::vector<platform::Path> clips;
    bool operator==(const LinearGradientCall&) const = default;
};

struct RadialGradientCall {
    platform::Path path;
    std::vector<platform::GradientStop> stops;
    platform::Point focus;
    platform::Point center;
    double radius = 0;
    std::vector<platform::Path> clips;
    bool operator==(const RadialGradientCall&) const = default;
};

struct MeasureTextCall {
    std::string text;
    platform::Font font;
    bool operator==(const MeasureTextCall&) const = default;
};

struct DrawTextCall {
    std::string text;
    platform::Point origin;
    platform::Font font;
    platform::Color color;
    std::vector<platform::Path> clips;
    bool operator==(const DrawTextCall&) const = default;
};

using RecordedCall = std::variant<SaveCall, RestoreCall, ClipCall, FillCall, StrokeCall, LinearGradientCall,
    RadialGradientCall, MeasureTextCall, DrawTextCall>;

// A drawing context that draws nothing and records everything, for testing
// what a view draws. Text measures by a fixed rule, so that positions derived
// from it are exact: each code point is 0.6 × size wide, a line is 1.2 × size
// high.
class RecordingGraphicsContext final : public platform::GraphicsContext {
public:
    explicit RecordingGraphicsContext(const platform::Appearance& appearance = platform::Appearance::light());

    static platform::Size textSize(std::string_view text, const platform::Font& font);

    const std::vector<RecordedCall>& calls() const { return m_calls; }

    // The calls of one kind, in order.
    template<typename Call>
    std::vector<Call> callsOf() const
    {
        std::vector<Call> result;
        for (const auto& call : m_calls) {
            if (const auto* match = std::get_if<Call>(&call))
                result.push_back(*match);
        }
        return result;
    }

    // Saves not yet restored; a restore without a save is counted apart.
    size_t saveDepth() const { return m_saved.size(); }
    int unmatchedRestores() const { return m_unmatchedRestores; }

    const platform::Appearance& appearance() const override { return m_appearance; }

    void save() override;
    void restore() override;
    void clip(const platform::Path& path) override;
    void fill(const platform::Path& path, platform::Color color) override;
    void stroke(const platform::Path& path, platform::Color color, const platform::StrokeStyle& style) override;
    void drawLinearGradient(
        const std::vector<platform::GradientStop>& stops, platform::Point start, platform::Point end) override;
    void fillRadialGradient(const platform::Path& path, const std::vector<platform::GradientStop>& stops,
        platform::Point focus, platform::Point center, double radius) override;
    platform::Size measureText(std::string_view text, const platform::Font& font) override;
    void drawText(
        std::string_view text, platform::Point origin, const platform::Font& font, platform::Color color) override;

private:
    const platform::Appearance& m_appearance;
    std::vector<RecordedCall> m_calls;
    std::vector<platform::Path> m_clips;
    // The clip count at each unmatched save.
    std::vector<size_t> m_saved;
    int m_unmatchedRestores = 0;
};

} // namespace test
