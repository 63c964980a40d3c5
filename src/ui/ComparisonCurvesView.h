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

    void draw(platform::GraphicsContext& context) override;

    // The overlay's and the difference graph's areas within `bounds`: side by
    // side below the key, 16 pt apart, each at most 4:3.
    static std::pair<platform::Rect, platform::Rect> graphRects(platform::Rect bounds);

    // The half-range of the difference graph: the smallest of 0.5, 1, 2, 5,
    // 10, 20, 50, … that holds every difference.
    static double differenceScale(const std::vector<QLCurveComparison>& curves);

private:
    std::vector<QLCurveComparison> m_curves;
    std::string m_nameA;
    std::string m_nameB;
};
