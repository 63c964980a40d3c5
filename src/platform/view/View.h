#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool operator==(const EdgeInsets&) const = default;
};

// Vertical content-hugging priorities: how strongly a view resists growing
// taller than its fitting height. Spare height goes to the lowest.
namespace hugging {
inline constexpr float required = 1000;
inline constexpr float defaultLow = 250;
}

// A rectangle of the window that lays out its children and draws itself.
//
// Frames are in the parent's layout space, which always has its origin at the
// top-left and y growing downward, whatever the views' drawing spaces are.
// `isFlipped` decides only the space in which `draw` runs: a flipped view
// draws with the origin at its top-left, y downward; any other view with the
// origin at its bottom-left, y upward.
//
// Layout replaces constraints: a view reports the height it fits in at a
// width and how readily it stretches; each container places its children by
// rules that give the geometry of its constraints.
class View {
public:
    View() = default;
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The name the tree listing shows.
    virtual std::string_view typeName() const { return "View"; }

    Rect frame() const { return m_frame; }
    void setFrame(Rect frame) { m_frame = frame; }
    Rect bounds() const { return { 0, 0, m_frame.width(), m_frame.height() }; }

    View* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<View>>& children() const { return m_children; }

    // Appends `child` (taken from any former parent's hands) as the last,
    // topmost child; returns it.
    View& addChild(std::unique_ptr<View> child);
    template <typename T>
    T& addChild(std::unique_ptr<T> child)
    {
        return static_cast<T&>(addChild(std::unique_ptr<View>(std::move(child))));
    }
    // Detaches `child` and hands it back; nothing when it is not a child.
    std::unique_ptr<View> removeChild(View& child);
    // Detaches this view from its parent; the parent gives up ownership.
    std::unique_ptr<View> removeFromParent();

    virtual bool isFlipped() const { return false; }
    // Whether the view's children are cut to its bounds.
    virtual bool clipsToBounds() const { return false; }

    // Pins the view's edges to its parent's bounds less `insets` (a child
    // whose four edges are tied to its parent's); honoured by the parent's
    // default layout.
    void pinToParent(EdgeInsets insets) { m_pinInsets = insets; }
    void unpin() { m_pinInsets.reset(); }
    const std::optional<EdgeInsets>& pinInsets() const { return m_pinInsets; }

    // A required height.
    void setFixedHeight(std::optional<double> height) { m_fixedHeight = height; }
    const std::optional<double>& fixedHeight() const { return m_fixedHeight; }
    // A required width over height.
    void setAspectRatio(std::optional<double> aspect) { m_aspectRatio = aspect; }
    const std::optional<double>& aspectRatio() const { return m_aspectRatio; }

    float verticalHuggingPriority() const { return m_verticalHugging; }
    void setVerticalHuggingPriority(float priority) { m_verticalHugging = priority; }

    // The height the view takes at `width` when nothing stretches or
    // squeezes it: a required height or aspect, else its content's.
    double fittingHeight(double width) const;
    // The least height the view can be squeezed to at `width`.
    double minimumHeight(double width) const;
    // The width the view's content asks for; 0 when it has no content size.
    virtual double fittingWidth() const;
    // The priority at which the view resists being made taller than its
    // fitting height: `hugging::required` when it never grows. A view with a
    // required height or aspect never grows; a container grows through its
    // children.
    float stretchPriority() const;

    // Places the children (and theirs) inside the current bounds.
    void layout();

    // Draws the view's own content in its drawing space (see isFlipped);
    // children draw after and over it. Nothing by default.
    virtual void draw(GraphicsContext& context);

    // Asks for a repaint; a host reads and clears the flag.
    void setNeedsDisplay() { m_needsDisplay = true; }
    bool needsDisplay() const { return m_needsDisplay; }
    void clearNeedsDisplay() { m_needsDisplay = false; }

    // The frame in the root view's space (origin at the root's top-left).
    Rect frameInRoot() const;

protected:
    // Sets the children's frames; by default the pinned children fill the
    // bounds less their insets and the others keep their frames.
    virtual void layoutChildren();
    // The height of the content at `width`; by default that of the pinned
    // children with their insets, 0 without any.
    virtual double contentFittingHeight(double width) const;
    virtual double contentMinimumHeight(double width) const;
    virtual float contentStretchPriority() const;
    // Called before `child` leaves this view, so that a container can forget it.
    virtual void childWillBeRemoved(View& child);

private:
    Rect m_frame;
    View* m_parent = nullptr;
    std::vector<std::unique_ptr<View>> m_children;
    std::optional<EdgeInsets> m_pinInsets;
    std::optional<double> m_fixedHeight;
    std::optional<double> m_aspectRatio;
    float m_verticalHugging = hugging::defaultLow;
    bool m_needsDisplay = false;
};

} // namespace platform
