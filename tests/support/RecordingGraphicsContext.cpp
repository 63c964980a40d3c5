/*
 * Appends calls to m_calls instead of drawing, and follows the clip state as a real context would.
 * m_clips holds the paths in effect, and m_saved holds the length m_clips had at each open save.
 * Drawing calls take a copy of m_clips, so later clips and restores leave earlier records
 * unchanged.
 */
#include "support/RecordingGraphicsContext.h"

namespace test {

RecordingGraphicsContext::RecordingGraphicsContext(const platform::Appearance& appearance)
    : m_appearance(appearance)
{
}

// Two ASCII letters at size 10 measure 10 * 6 * 2 / 10 = 12 wide and 12 high; a letter of two
// UTF-8 bytes still counts once.
platform::Size RecordingGraphicsContext::textSize(std::string_view text, const platform::Font& font)
{
    size_t codePoints = 0;
    for (const char byte : text) {
        // Count every byte but UTF-8 continuation bytes.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++codePoints;
    }
    // Multiplied before dividing, so that whole sizes give exact widths.
    return { font.size * 6 * static_cast<double>(codePoints) / 10, font.size * 12 / 10 };
}

void RecordingGraphicsContext::save()
{
    m_calls.push_back(SaveCall {});
    // The count is enough, because clips are only added at the end until a restore cuts the list
    // back.
    m_saved.push_back(m_clips.size());
}

void RecordingGraphicsContext::restore()
{
    m_calls.push_back(RestoreCall {});
    // The stray restore is still recorded, but the clips stay as they are, since there is no saved
    // count to return to.
    if (m_saved.empty()) {
        ++m_unmatchedRestores;
        return;
    }
    m_clips.resize(m_saved.back());
    m_saved.pop_back();
}

void RecordingGraphicsContext::clip(const platform::Path& path)
{
    m_calls.push_back(ClipCall { path });
    m_clips.push_back(path);
}

void RecordingGraphicsContext::fill(const platform::Path& path, platform::Color color)
{
    m_calls.push_back(FillCall { path, color, m_clips });
}

void RecordingGraphicsContext::stroke(
    const platform::Path& path, platform::Color color, const platform::StrokeStyle& style)
{
    m_calls.push_back(StrokeCall { path, color, style, m_clips });
}

void RecordingGraphicsContext::drawLinearGradient(
    const std::vector<platform::GradientStop>& stops, platform::Point start, platform::Point end)
{
    m_calls.push_back(LinearGradientCall { stops, start, end, m_clips });
}

void RecordingGraphicsContext::fillRadialGradient(const platform::Path& path,
    const std::vector<platform::GradientStop>& stops, platform::Point focus, platform::Point center, double radius)
{
    m_calls.push_back(RadialGradientCall { path, stops, focus, center, radius, m_clips });
}

platform::Size RecordingGraphicsContext::measureText(std::string_view text, const platform::Font& font)
{
    m_calls.push_back(MeasureTextCall { std::string(text), font });
    // A test can call the static textSize for the same numbers without adding a record.
    return textSize(text, font);
}

void RecordingGraphicsContext::drawText(
    std::string_view text, platform::Point origin, const platform::Font& font, platform::Color color)
{
    m_calls.push_back(DrawTextCall { std::string(text), origin, font, color, m_clips });
}

} // namespace test
