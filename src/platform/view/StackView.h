#pragma once

#include "platform/view/View.h"

namespace platform {

// Arranged views one below the other, top to bottom, `spacing` apart.
//
// Heights: each arranged view gets its fitting height at its width. Spare
// height goes to the views of the lowest stretch priority below required
// (shared equally among them); with none, it stays empty below the last
// view. A shortage is taken from the lowest priority first, each view
// giving up to its minimum height; views never overlap, and what still does
// not fit runs past the bottom.
//
// Widths: `fill` spans the stack; the other alignments give a view its
// fitting width (at most the stack's) at the leading edge, the centre or the
// trailing edge, unless the view was arranged to span the full width.
class StackView : public View {
public:
    enum class Alignment { fill, leading, center, trailing };

    std::string_view typeName() const override { return "StackView"; }
    bool isFlipped() const override { return true; }

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing) { m_spacing = spacing; }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }

    // Appends `view` as the last arranged view (and a child); returns it.
    virtual View& addArrangedSubview(std::unique_ptr<View> view);
    template <typename T>
    T& addArrangedSubview(std::unique_ptr<T> view)
    {
        return static_cast<T&>(addArrangedSubview(std::unique_ptr<View>(std::move(view))));
    }
    const std::vector<View*>& arrangedSubviews() const { return m_arranged; }

    double fittingWidth() const override;

protected:
    // Ties an arranged view's width to the stack's, whatever the alignment.
    void spanFullWidth(View& view);

    void layoutChildren() override;
    double contentFittingHeight(double width) const override;
    double contentMinimumHeight(double width) const override;
    float contentStretchPriority() const override;
    void childWillBeRemoved(View& child) override;

private:
    double arrangedWidth(const View& view, double stackWidth) const;
    double arrangedX(double viewWidth, double stackWidth) const;
    double totalSpacing() const;

    std::vector<View*> m_arranged;
    std::vector<const View*> m_fullWidth;
    double m_spacing = 8;
    Alignment m_alignment = Alignment::center;
};

// The heights a stack gives views with these fitting heights, minimum
// heights and stretch priorities when `available` is left for them after
// spacing: the distribution rule above, on its own.
struct StackItem {
    double fitting = 0;
    double minimum = 0;
    float priority = hugging::defaultLow;
};
std::vector<double> distributeHeights(const std::vector<StackItem>& items, double available);

} // namespace platform
