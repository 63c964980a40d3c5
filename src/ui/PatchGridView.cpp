/*
 * Lays out a file's patches as square swatches, draws them and finds the patch under a point.
 * patchGridColumns picks a column count and a rule, which setPatches takes together with the
 * colours. swatchesSize, drawing and hit testing all start from arrangementIn, which turns an area
 * into columns, rows and a swatch side. No arrangement is stored, so a new size needs no update,
 * and patchAt matches what is drawn as long as the grid is drawn in its own bounds.
 */
#include "ui/PatchGridView.h"

#include "color/labToDisplayColor.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using platform::text::isAsciiDigit;

constexpr double kMinimumHeight = 24;
// Of a swatch's side, left free between neighbours when the swatches are
// large enough to show it.
constexpr double kGapShare = 0.1;
constexpr std::size_t kLongestWedgeRow = 64;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "A1", "L22", "GS10": the row letters of a chart position, or nothing.
std::optional<std::string> chartRow(const std::optional<std::string>& id)
{
    if (!id || id->size() > 6)
        return std::nullopt;
    std::size_t letters = 0;
    while (letters < id->size() && isLetter((*id)[letters]))
        ++letters;
    // One or two letters, then digits to the end: "GS10" gives "GS", while "12", "AB" and "ABC1"
    // give nothing. The size test must come first, since all_of is true for an empty range and
    // would let "AB" through.
    if (letters == 0 || letters > 2 || letters == id->size()
        || !std::all_of(id->begin() + static_cast<long>(letters), id->end(), isAsciiDigit))
        return std::nullopt;
    return id->substr(0, letters);
}

// The commonest row length among chart positions, when every patch has one.
std::optional<std::size_t> chartColumns(const QLMeasurementFile& file)
{
    // Counts the patches of each row, then the rows of each length: rows A and B of 22 and a row C
    // of 10 give 22. The numbers in the ids are not read, and a single id of another form ends the
    // search.
    std::map<std::string, std::size_t> rowLengths;
    for (const auto& patch : file.patches) {
        const auto row = chartRow(patch.id);
        if (!row)
            return std::nullopt;
        ++rowLengths[*row];
    }
    std::map<std::size_t, std::size_t> lengthCounts;
    for (const auto& [row, length] : rowLengths)
        ++lengthCounts[length];
    // The map runs in rising length and max_element keeps the first of equals, so a tie goes to
    // the shorter row.
    const auto commonest = std::max_element(lengthCounts.begin(), lengthCounts.end(),
        [](const auto& x, const auto& y) { return x.second < y.second; });
    if (commonest == lengthCounts.end() || commonest->first < 2)
        return std::nullopt;
    return commonest->first;
}

} // namespace

QLPatchGridView::QLPatchGridView()
{
    setVerticalHuggingPriority(platform::hugging::required);
}

void QLPatchGridView::setPatches(std::vector<QLLab> labs, std::size_t columns, Columns rule)
{
    m_labs = std::move(labs);
    // rows() and the arrangement divide by the column count, so 0 becomes 1.
    m_columns = std::max<std::size_t>(columns, 1);
    m_rule = rule;
}

std::size_t QLPatchGridView::rows() const
{
    return std::max<std::size_t>((m_labs.size() + m_columns - 1) / m_columns, 1);
}

QLPatchGridView::Arrangement QLPatchGridView::arrangementIn(platform::Size size) const
{
    const auto sideFor = [&](std::size_t columns) {
        const std::size_t rows = std::max<std::size_t>((m_labs.size() + columns - 1) / columns, 1);
        return Arrangement { columns, rows,
            std::max(0.0, std::min(size.width / static_cast<double>(columns), size.height / static_cast<double>(rows))) };
    };
    // The columns given are the first candidate and win a tie, since only a strictly larger side
    // replaces them.
    Arrangement best = sideFor(m_columns);
    if (m_rule == Columns::fitBounds) {
        // Of the column counts that need the same number of rows the fewest
        // gives the largest swatches, so only those are tried, in rising
        // order as before: about 2 sqrt(n) of them, since layouts ask often.
        const std::size_t count = m_labs.size();
        for (std::size_t columns = 1; columns <= count;) {
            const Arrangement candidate = sideFor(columns);
            if (candidate.side > best.side)
                best = candidate;
            if (candidate.rows <= 1)
                break;
            // The fewest columns that save a row: count / (rows - 1), rounded up. Seven patches in
            // 300 x 100 try 1, 2, 3, 4 and 7 columns, with sides of 14.3, 25, 33.3, 50 and 42.9,
            // so 4 columns win. The break above keeps the divisor from being 0.
            columns = (count + candidate.rows - 2) / (candidate.rows - 1);
        }
    }
    return best;
}

platform::Size QLPatchGridView::swatchesSize(platform::Size size) const
{
    const Arrangement arrangement = arrangementIn(size);
    return { static_cast<double>(arrangement.columns) * arrangement.side,
        static_cast<double>(arrangement.rows) * arrangement.side };
}

double QLPatchGridView::contentFittingHeight(double width) const
{
    // Goes by the stored columns under either rule, as only the width is known here: 50 patches in
    // 9 columns make 6 rows, so a width of 360 wants 240, which the default limit cuts to 220. The
    // inner max keeps clamp's limits in order if the maximum is below 24.
    const double square = width * static_cast<double>(rows()) / static_cast<double>(m_columns);
    return std::clamp(square, kMinimumHeight, std::max(kMinimumHeight, m_maximumHeight));
}

double QLPatchGridView::contentMinimumHeight(double width) const
{
    return std::min(contentFittingHeight(width), kMinimumHeight);
}

platform::Rect QLPatchGridView::swatchRect(platform::Rect bounds, const Arrangement& arrangement, std::size_t index)
{
    const double side = arrangement.side;
    // Swatches with a side below 6 touch. At 10 the gap is 1: a swatch of 9 with 0.5 free around
    // it.
    const double gap = side >= 6 ? side * kGapShare : 0;
    const double column = static_cast<double>(index % arrangement.columns);
    const double row = static_cast<double>(index / arrangement.columns);
    // Row 0 at the top; the drawing space has y upward.
    return { bounds.minX() + column * side + gap / 2, bounds.maxY() - (row + 1) * side + gap / 2, side - gap,
        side - gap };
}

platform::Rect QLPatchGridView::swatchRect(platform::Rect bounds, std::size_t index) const
{
    return swatchRect(bounds, arrangementIn(bounds.size), index);
}

std::optional<std::size_t> QLPatchGridView::patchAt(platform::Point point) const
{
    const platform::Rect area = bounds();
    const Arrangement arrangement = arrangementIn(area.size);
    const double side = arrangement.side;
    // A point left of or above the grid would give a negative column or row, which must not reach
    // the casts to size_t; a side of 0 must not reach the divisions.
    if (m_labs.empty() || !(side > 0) || point.x < area.minX() || point.y > area.maxY())
        return std::nullopt;
    const double column = std::floor((point.x - area.minX()) / side);
    const double row = std::floor((area.maxY() - point.y) / side);
    // Without this test a point right of the grid would land in the next row: in 4 columns, column
    // 4 of row 0 has index 4, the first patch of row 1.
    if (column >= static_cast<double>(arrangement.columns))
        return std::nullopt;
    const std::size_t index
        = static_cast<std::size_t>(row) * arrangement.columns + static_cast<std::size_t>(column);
    // The first test covers the empty places after the last patch, the second the gaps between
    // swatches.
    if (index >= m_labs.size() || !swatchRect(area, arrangement, index).contains(point))
        return std::nullopt;
    return index;
}

void QLPatchGridView::drawInBounds(platform::GraphicsContext& context, platform::Rect bounds) const
{
    if (m_labs.empty()) {
        const platform::Path outline = platform::Path::roundedRect(bounds.insetBy(0.5, 0.5), 4);
        context.fill(outline, context.resolve(platform::SemanticColor::quaternaryLabel));
        return;
    }
    const Arrangement arrangement = arrangementIn(bounds.size);
    for (std::size_t i = 0; i < m_labs.size(); ++i) {
        const QLLab& lab = m_labs[i];
        context.fillRect(swatchRect(bounds, arrangement, i), labToDisplayColor(lab.L, lab.a, lab.b, 1.0));
    }
}

PatchGridColumns patchGridColumns(const QLMeasurementFile& file)
{
    const std::size_t count = file.patches.size();
    if (count == 0)
        return {};
    if (const auto columns = chartColumns(file))
        return { *columns };
    const bool singleChannel = file.deviceFields.size() == 1;
    if (singleChannel && count <= kLongestWedgeRow)
        return { count };
    // 100 patches give sqrt(150) = 12.2, so 13 columns and 8 rows for the fitting height.
    return { static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count) * 1.5))),
        QLPatchGridView::Columns::fitBounds };
}
