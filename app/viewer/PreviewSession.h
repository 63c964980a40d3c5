#pragma once

#include "extension/PreviewViewController.h"
#include "platform/graphics/Geometry.h"
#include "platform/scene/SceneView.h"

#include <memory>
#include <optional>
#include <string>

// What the viewer window does with the file, free of any toolkit so that it
// can be tested without a display: asks the controller for the preview as the
// host does, shows the refusal in its place, lays it out at the window's size
// and turns pointer input into scrolling and camera moves.
//
// Points are in the window's space: origin at its top-left, y downward.
class PreviewSession {
public:
    // `input` is a path or a file:// URI, as the command line takes it.
    // With `comparedWith`, the session shows the comparison of the two files
    // (`input` is A) instead of a preview.
    explicit PreviewSession(std::string input, std::optional<std::string> comparedWith = std::nullopt);

    const std::string& input() const { return m_input; }
    const std::optional<std::string>& comparedWith() const { return m_comparedWith; }

    // Asks for the preview anew. On success the new preview replaces the old
    // one; where both are of the same kind, the camera and the scrolling stay
    // where the user put them. On failure the message is shown instead and
    // returned.
    std::optional<std::string> reload();
    const std::optional<std::string>& refusal() const { return m_refusal; }

    void resize(platform::Size size);
    platform::Size size() const { return m_size; }

    // The laid-out tree the window shows now: the preview, or the refusal.
    platform::View& shownView();
    // The plot of the preview, if it has one.
    platform::scene::SceneView* sceneView();

    // What the pointer at `point` points at, as text; nothing over anything
    // else or a refusal.
    std::optional<std::string> readoutAt(platform::Point point);

    // Whether `point` lies on the plot, where a drag turns it.
    bool isOnPlot(platform::Point point);

    enum class DragAction { none, orbit, pan };
    // The action of a drag starting at `point`: on the plot, orbit, or pan
    // with `panning` (Shift or the middle button); elsewhere none.
    DragAction beginDrag(platform::Point point, bool panning);
    // Whether the picture changed.
    bool dragTo(platform::Point point);
    void endDrag();

    // A wheel notch is one step; a touchpad's smooth scrolling comes in points.
    enum class ScrollUnit { wheelSteps, points };
    // Scrolls the list under `point`, or zooms the plot there (scrolling
    // down moves away). Whether the picture changed.
    bool scroll(platform::Point point, double deltaY, ScrollUnit unit);
    // A pinch over the plot: a factor above 1 comes closer.
    bool zoom(platform::Point point, double factor);
    // Puts the camera of the plot under `point` back where it started.
    bool resetCamera(platform::Point point);

private:
    platform::View* viewAt(platform::Point point);
    void layout();

    // Fills `controller`'s root view with the preview or the comparison; the
    // message when that fails.
    std::optional<std::string> prepare(PreviewViewController& controller) const;

    std::string m_input;
    std::optional<std::string> m_comparedWith;
    platform::Size m_size { PreviewViewController::rootFrame.size };
    std::unique_ptr<PreviewViewController> m_controller;
    std::optional<std::string> m_refusal;
    std::unique_ptr<platform::View> m_refusalView;

    DragAction m_drag = DragAction::none;
    platform::Point m_lastDragPoint;
};
