#pragma once

#include "compare/QLComparison.h"
#include "ui/ColorRampView.h"

// A's ramp above B's with the ΔE00 of each pair between them: the numbers
// where they fit, else a bar for each pair (taller is larger), the largest
// stronger. Not flipped.
class QLRampPairView : public platform::View {
public:
    static constexpr double stripHeight = 18;
    static constexpr double differenceRowHeight = 18;
    static constexpr double height = 2 * stripHeight + differenceRowHeight;

    QLRampPairView();
    std::string_view typeName() const override { return "QLRampPairView"; }

    void setColors(const QLColorComparison& colors);

    void draw(platform::GraphicsContext& context) override;

private:
    QLColorRampView m_rampA;
    QLColorRampView m_rampB;
    std::vector<double> m_deltaE;
    std::size_t m_maxAt = 0;
};
