#pragma once

#include "compare/QLComparison.h"
#include "platform/view/View.h"

#include <string>
#include <utility>
#include <vector>

// Two graphs side by side: both files' curves overlaid (A dashed and
// lighter, B solid, each ink in its palette colour) and B − A of every
// shared ink on a scale symmetric around zero; above them a key that says
// which file is which. Not flipped.
class QLComparisonCurvesView : public platform::View {
public:
    std::string_view typeName() const override { return "QLComparisonCurvesView"; }

    const std::vector<QLCurveComparison>& curves() const { return m_curves; }
    void setCurves(std::vector<QLCurveComparison> curves) { m_curves = std::move(curves); }
    void setNames(std::string nameA, std::string nameB)
    {
        m_nameA = std::move(nameA);
        m_nameB = std::move(nameB);
    }

    // How the two graphs use the view: at most 4:3 each, as one picture among
    // others; or filling it, as the only one.
    enum class Fit { keepAspect, fill };
    Fit fit() const { return m_fit; }
    void setFit(Fit fit) { m_fit = fit; }

    void draw(platform::GraphicsContext& context) override;

    // The overlay's and the difference graph's areas within `bounds`, below
    // the key, 16 pt apart: side by side at most 4:3 each, centred; or, to
    // fill, side by side in a wide area and the overlay above the difference
    // in a tall one.
    static std::pair<platform::Rect, platform::Rect> graphRects(platform::Rect bounds, Fit fit = Fit::keepAspect);

    // The half-range of the difference graph: the smallest of 0.5, 1, 2, 5,
    // 10, 20, 50, … that holds every difference.
    static double differenceScale(const std::vector<QLCurveComparison>& curves);

protected:
    // To fill: the height of two 4:3 graphs side by side, at least 160 pt.
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;

private:
    Fit m_fit = Fit::keepAspect;
    std::vector<QLCurveComparison> m_curves;
    std::string m_nameA;
    std::string m_nameB;
};
