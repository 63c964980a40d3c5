/*
 * Checks how many columns a measurement file's patches get and how the patch grid then sizes,
 * places and draws its swatches. Small builders make charts, wedges and numbered files for the
 * column rule, which yields a count and whether that count is binding. The grid tests pass patches
 * and columns to setPatches first, then ask for sizes and rectangles within given bounds. One of
 * them compares the grid's choice with a plain search over every column count.
 */
#include "support/RecordingGraphicsContext.h"
#include "ui/PatchGridView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The patches are neutral, a* and b* being 0, since these tests depend on ids, device values and
// lightness but not on hue.
QLMeasurementPatch patch(std::optional<std::string> id, std::vector<double> device = {}, double L = 50)
{
    return { std::move(id), std::move(device), { L, 0, 0 } };
}

QLMeasurementFile withIds(const std::vector<std::string>& ids)
{
    QLMeasurementFile file;
    file.deviceFields = { "RGB_R", "RGB_G" };
    for (const auto& id : ids)
        file.patches.push_back(patch(id, { 0, 0 }));
    return file;
}

// The rule defaults to asGiven, so a case names it just where the columns may be changed to fit
// the bounds.
struct Shape {
    const char* name;
    QLMeasurementFile file;
    std::size_t columns;
    QLPatchGridView::Columns rule = QLPatchGridView::Columns::asGiven;
};

class PatchGridColumns : public testing::TestWithParam<Shape> { };

TEST_P(PatchGridColumns, FollowTheChart)
{
    // The leading :: reaches the result type from the header, because the fixture of the same name
    // hides it here.
    EXPECT_EQ(patchGridColumns(GetParam().file), (::PatchGridColumns { GetParam().columns, GetParam().rule }));
}

// Ids run A1, A2 and so on, row by row, followed by an extra row counted from 0. With 12, 22, "GS"
// and 24 that is A1 to L22, then GS0 to GS23: 264 + 24 = 288 patches, where the longer last row
// must not set the columns.
QLMeasurementFile chart(int rows, int columns, const std::string& extraRow, int extraLength)
{
    std::vector<std::string> ids;
    for (int row = 0; row < rows; ++row)
        for (int column = 1; column <= columns; ++column)
            ids.push_back(std::string(1, static_cast<char>('A' + row)) + std::to_string(column));
    for (int column = 0; column < extraLength; ++column)
        ids.push_back(extraRow + std::to_string(column));
    return withIds(ids);
}

// Tones are spread evenly from 0 to 100 without ids. It needs at least two steps, as it divides by
// steps - 1.
QLMeasurementFile wedge(int steps)
{
    QLMeasurementFile file;
    file.deviceFields = { "GRAY" };
    for (int step = 0; step < steps; ++step)
        file.patches.push_back(patch(std::nullopt, { 100.0 * step / (steps - 1) }, 100 - step));
    return file;
}

// Plain numbers from 1 carry no row letter, so the ids say nothing about the row length.
QLMeasurementFile numbered(int count)
{
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i)
        ids.push_back(std::to_string(i));
    return withIds(ids);
}

// The expected 10, 26 and 2 columns equal the square root of one and a half times the patch count,
// rounded up: 432 * 1.5 = 648, whose root is 25.5, gives 26. An empty file still gets one column.
INSTANTIATE_TEST_SUITE_P(Files, PatchGridColumns,
    testing::Values(Shape { "chart_positions_give_the_row_length", chart(12, 22, "GS", 24), 22 },
        Shape { "short_wedge_in_one_row", wedge(21), 21 },
        Shape { "long_wedge_fitting_the_bounds", wedge(65), 10, QLPatchGridView::Columns::fitBounds },
        Shape { "numbered_patches_fitting_the_bounds", numbered(432), 26, QLPatchGridView::Columns::fitBounds },
        Shape { "one_patch", numbered(1), 2, QLPatchGridView::Columns::fitBounds },
        Shape { "none", QLMeasurementFile {}, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchGridView, SwatchesRunRowByRowFromTheTopLeft)
{
    QLPatchGridView grid;
    grid.setPatches(std::vector<QLLab>(5, QLLab { 50, 0, 0 }), 3);
    const platform::Rect bounds { 0, 0, 300, 200 };
    // Two rows of three: swatches of 100 pt with a tenth left between them.
    EXPECT_EQ(grid.swatchRect(bounds, 0), (platform::Rect { 5, 105, 90, 90 }));
    // Index 4 is the second row's middle swatch. Its y of 5 is below the 105 of the first row,
    // since y grows upwards in these bounds.
    EXPECT_EQ(grid.swatchRect(bounds, 4), (platform::Rect { 105, 5, 90, 90 }));
    // Square swatches at the width, within its limits.
    EXPECT_DOUBLE_EQ(grid.fittingHeight(300), 200);
    // Two rows of 1000 pt would need 2000, so the upper limit of 220 applies.
    EXPECT_DOUBLE_EQ(grid.fittingHeight(3000), 220);
}

// Without chart rows the swatches take the columns that make them largest:
// 24 patches in 724 × 220 pt go in 8 columns of 3 rows, not the sheet's 6 × 4.
TEST(PatchGridView, FreeColumnsMakeTheLargestSwatches)
{
    QLPatchGridView grid;
    grid.setPatches(std::vector<QLLab>(24, QLLab { 50, 0, 0 }), 6, QLPatchGridView::Columns::fitBounds);
    // Three rows allow a side of 220 / 3 = 73.3, and 8 of those fit in 724. The 6 × 4 sheet would
    // stop at 220 / 4 = 55.
    const platform::Size used = grid.swatchesSize({ 724, 220 });
    EXPECT_DOUBLE_EQ(used.height, 220);
    EXPECT_DOUBLE_EQ(used.width, 8 * 220 / 3.0);
    const platform::Rect bounds { 0, 0, 724, 220 };
    // Index 8 opens the second row: its cell ends two cells below the top, and the swatch starts a
    // twentieth of a cell above that.
    EXPECT_DOUBLE_EQ(grid.swatchRect(bounds, 8).minY(), bounds.maxY() - 2 * 220 / 3.0 + 220 / 3.0 * 0.05);
    // Given columns stay as they are.
    grid.setPatches(std::vector<QLLab>(24, QLLab { 50, 0, 0 }), 6);
    EXPECT_DOUBLE_EQ(grid.swatchesSize({ 724, 220 }).width, 6 * 55.0);
}

// Only the fewest columns for each number of rows are tried; the swatches
// are still the largest of every column count, the first such on a tie.
TEST(PatchGridView, FreeColumnsAreTheBestOfEveryCount)
{
    QLPatchGridView grid;
    int disagreements = 0;
    for (std::size_t count : { 1, 2, 3, 7, 24, 97, 100, 432, 1200 }) {
        grid.setPatches(std::vector<QLLab>(count, QLLab { 50, 0, 0 }), 1, QLPatchGridView::Columns::fitBounds);
        // The extremes matter: a very tall area, a very flat one, and one of no width, where every
        // side is 0 and the size must come out as 0 × 0.
        for (const platform::Size area : { platform::Size { 724, 220 }, platform::Size { 300, 300 },
                 platform::Size { 40, 900 }, platform::Size { 1000, 3 }, platform::Size { 0, 10 } }) {
            // The search starts from one column, with as many rows as patches.
            double bestSide = std::min(area.width, area.height / static_cast<double>(count));
            platform::Size expected { bestSide, bestSide * static_cast<double>(count) };
            for (std::size_t columns = 2; columns <= count; ++columns) {
                // Rounded up: 7 patches in 3 columns take (7 + 2) / 3 = 3 rows.
                const double rows = static_cast<double>((count + columns - 1) / columns);
                const double side = std::min(area.width / static_cast<double>(columns), area.height / rows);
                // Strictly greater, so that a tie keeps the fewer columns found earlier.
                if (side > bestSide) {
                    bestSide = side;
                    expected = { side * static_cast<double>(columns), side * rows };
                }
            }
            const platform::Size used = grid.swatchesSize(area);
            // Each mismatch is counted, but the first five alone are printed. The sizes are
            // compared exactly, so the grid must reach the same doubles as this search.
            if ((used.width != expected.width || used.height != expected.height) && ++disagreements <= 5)
                ADD_FAILURE() << count << " patches in " << area.width << " x " << area.height;
        }
    }
    EXPECT_EQ(disagreements, 0);
}

TEST(PatchGridView, DrawsOneSwatchAPatch)
{
    QLPatchGridView grid;
    grid.setPatches({ { 100, 0, 0 }, { 0, 0, 0 }, { 50, 80, 0 } }, 2);
    test::RecordingGraphicsContext context;
    grid.drawInBounds(context, { 0, 0, 100, 100 });
    // Three patches in two columns leave a fourth cell empty, and it must not be filled.
    EXPECT_EQ(context.callsOf<test::FillCall>().size(), 3u);
}

} // namespace
