#pragma once

#include "model/QLLab.h"
#include "model/QLMeasurementFile.h"
#include "platform/view/View.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The patches of a measurement file as a grid of swatches in their display
// colours, in file order, row by row from the top left. Its height follows
// its width so that the swatches stay square, within limits.
class QLPatchGridView : public platform::View {
public:
    QLPatchGridView();

    std::string_view typeName() const override { return "QLPatchGridView"; }

    // How the swatches are laid out: in the columns given (a chart's own
    // rows, a wedge in one row), or in whichever number of columns makes
    // them largest in the bounds of the moment.
    enum class Columns { asGiven, fitBounds };

    const std::vector<QLLab>& labs() const { return m_labs; }
    // The columns given; fitting the bounds, those the fitting height
    // assumes.
    std::size_t columns() const { return m_columns; }
    Columns columnRule() const { return m_rule; }
    // Setting them does not repaint: the owner asks for that.
    void setPatches(std::vector<QLLab> labs, std::size_t columns, Columns rule = Columns::asGiven);

    // The height at which the swatches are square in the columns given,
    // between 24 and `maximumHeight`.
    void setMaximumHeight(double height) { m_maximumHeight = height; }

    // The part of an area of `size` that the swatches take (from its
    // top-left corner), at their largest.
    platform::Size swatchesSize(platform::Size size) const;

    // Ids and device values of the patches, in the order of the colours,
    // for the read-out; none set, none shown.
    const std::vector<QLMeasurementPatch>& patches() const { return m_patches; }
    // The fields that the patches' device values are of.
    const std::vector<std::string>& deviceFields() const { return m_deviceFields; }
    void setPatchDetails(std::vector<std::string> deviceFields, std::vector<QLMeasurementPatch> patches)
    {
        m_deviceFields = std::move(deviceFields);
        m_patches = std::move(patches);
    }

    // The patch whose swatch holds `point` (drawing space), if any.
    std::optional<std::size_t> patchAt(platform::Point point) const;

    // The swatch of patch `index` in `bounds` (unflipped coordinates).
    platform::Rect swatchRect(platform::Rect bounds, std::size_t index) const;

    void drawInBounds(platform::GraphicsContext& context, platform::Rect bounds) const;
    void draw(platform::GraphicsContext& context) override { drawInBounds(context, bounds()); }

protected:
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;

private:
    struct Arrangement {
        std::size_t columns = 1;
        std::size_t rows = 1;
        double side = 0;
    };
    Arrangement arrangementIn(platform::Size size) const;
    static platform::Rect swatchRect(platform::Rect bounds, const Arrangement& arrangement, std::size_t index);
    std::size_t rows() const;

    std::vector<QLLab> m_labs;
    std::vector<std::string> m_deviceFields;
    std::vector<QLMeasurementPatch> m_patches;
    std::size_t m_columns = 1;
    Columns m_rule = Columns::asGiven;
    double m_maximumHeight = 220;
};

// Columns close to the chart's own: the row length of ids such as A1 ... L22
// when the patches carry them, one row for a short single-channel wedge,
// else as many as fit the bounds best (a 3:2 landscape sheet for the
// fitting height).
struct PatchGridColumns {
    std::size_t columns = 1;
    QLPatchGridView::Columns rule = QLPatchGridView::Columns::asGiven;
    bool operator==(const PatchGridColumns&) const = default;
};
PatchGridColumns patchGridColumns(const QLMeasurementFile& file);
