/*
 * Holds what the viewer window shows, either a preview or a refusal, and turns pointer input into
 * camera and list movement. reload builds a new preview and carries the user's cameras and scroll
 * offsets over; shownView picks the tree that layout sizes and that points are looked up in. A
 * drag is a sequence, beginDrag, dragTo and endDrag, sharing m_drag and m_lastDragPoint. The
 * methods that move something return whether it really moved.
 */
#include "PreviewSession.h"

#include "RefusalView.h"

#include "ComparisonLoading.h"
#include "ui/ComparisonBuilder.h"
#include "ui/Readout.h"

#include "platform/view/HitTest.h"
#include "platform/view/ScrollView.h"

#include <cmath>
#include <vector>

namespace {

// Each wheel notch moves a list by this much, and brings the camera this
// much closer or farther.
constexpr double pointsPerWheelStep = 48;
constexpr double zoomPerWheelStep = 1.12;
// A touchpad's scrolling over the plot zooms by this per point.
constexpr double zoomPerPoint = 1.006;

// Visits a view before its children, in child order, so two trees of the same shape list their
// views in the same order. UserState relies on that to match them by index.
template <typename T>
void collect(platform::View& view, std::vector<T*>& found)
{
    if (auto* match = dynamic_cast<T*>(&view))
        found.push_back(match);
    for (const auto& child : view.children())
        collect(*child, found);
}

template <typename T>
std::vector<T*> viewsOfType(platform::View& root)
{
    std::vector<T*> found;
    collect(root, found);
    return found;
}

// What the user changed in a preview and keeps when it is asked for anew.
struct UserState {
    std::vector<platform::scene::CameraState> cameras;
    std::vector<double> scrollOffsets;

    static UserState of(platform::View& root)
    {
        UserState state;
        for (auto* scene : viewsOfType<platform::scene::SceneView>(root))
            state.cameras.push_back(scene->camera());
        for (auto* scroll : viewsOfType<platform::ScrollView>(root))
            state.scrollOffsets.push_back(scroll->scrollOffset());
        return state;
    }

    // Only onto a preview of the same shape: the same kind of file.
    void restore(platform::View& root) const
    {
        const auto scenes = viewsOfType<platform::scene::SceneView>(root);
        const auto scrolls = viewsOfType<platform::ScrollView>(root);
        // Both counts are checked before anything is set, so a preview of another shape keeps its
        // own state whole.
        if (scenes.size() != cameras.size() || scrolls.size() != scrollOffsets.size())
            return;
        for (std::size_t i = 0; i < scenes.size(); ++i)
            scenes[i]->setCamera(cameras[i]);
        for (std::size_t i = 0; i < scrolls.size(); ++i)
            scrolls[i]->scrollTo(scrollOffsets[i]);
    }
};

} // namespace

PreviewSession::PreviewSession(std::string input, std::optional<std::string> comparedWith)
    : m_input(std::move(input))
    , m_comparedWith(std::move(comparedWith))
{
}

// Returns nothing on success and the reason otherwise. With a second file the comparison is
// installed as the controller's view; without one the controller loads the input itself.
std::optional<std::string> PreviewSession::prepare(PreviewViewController& controller) const
{
    if (m_comparedWith) {
        const LoadedComparison loaded = loadComparison(m_input, *m_comparedWith);
        if (!loaded.comparison)
            return loaded.error;
        controller.installPreviewView(makeComparisonView(*loaded.comparison));
        return std::nullopt;
    }
    std::optional<std::string> refusal;
    // The lambda writes to a local that is read as soon as the call returns, so the controller has
    // to report before then.
    controller.preparePreviewOfFile(m_input, [&](std::optional<platform::HostError> reported) {
        if (reported)
            refusal = reported->description;
    });
    return refusal;
}

std::optional<std::string> PreviewSession::reload()
{
    // The drag's view may go away with the old preview.
    endDrag();
    // The last good preview's state outlives a refused save in between, such
    // as one caught half-written.
    const bool hadPreview = m_controller != nullptr;
    // Copied out now, because the old views go away when m_controller is replaced below.
    const UserState kept = hadPreview ? UserState::of(m_controller->view()) : UserState {};

    // A fresh controller each time: a refused request leaves the old
    // preview in its root view, which the window must no longer show.
    auto controller = std::make_unique<PreviewViewController>();
    // On a refusal m_controller is left as it was, hidden behind the refusal view, so the next
    // good reload still finds its cameras and offsets.
    if (auto refusal = prepare(*controller)) {
        m_refusal = std::move(refusal);
        m_refusalView = std::make_unique<RefusalView>(*m_refusal);
        layout();
        return m_refusal;
    }
    m_controller = std::move(controller);
    m_refusal.reset();
    m_refusalView.reset();
    // Comes before the restore, so that scrollTo acts on lists that already have their frames.
    layout();
    if (hadPreview)
        kept.restore(m_controller->view());
    return std::nullopt;
}

void PreviewSession::resize(platform::Size size)
{
    m_size = size;
    layout();
}

void PreviewSession::layout()
{
    platform::View& root = shownView();
    root.setFrame({ 0, 0, m_size.width, m_size.height });
    root.layout();
}

platform::View& PreviewSession::shownView()
{
    // The refusal goes first, since an older controller may still be held behind it.
    if (m_refusalView)
        return *m_refusalView;
    // Before the first successful load there is no tree at all, so an empty refusal view stands in
    // and resize has something to lay out. m_refusal stays unset.
    if (!m_controller)
        m_refusalView = std::make_unique<RefusalView>(std::string());
    return m_controller ? m_controller->view() : *m_refusalView;
}

platform::scene::SceneView* PreviewSession::sceneView()
{
    // Keeps the camera of a preview hidden behind a refusal out of reach.
    if (m_refusal || !m_controller)
        return nullptr;
    const auto scenes = viewsOfType<platform::scene::SceneView>(m_controller->view());
    return scenes.empty() ? nullptr : scenes.front();
}

platform::View* PreviewSession::viewAt(platform::Point point)
{
    return platform::viewAtPoint(shownView(), point);
}

std::optional<std::string> PreviewSession::readoutAt(platform::Point point)
{
    if (m_refusal || !m_controller)
        return std::nullopt;
    // The leading :: is needed: the member of the same name would otherwise hide the free
    // function.
    return ::readoutAt(m_controller->view(), point);
}

bool PreviewSession::isOnPlot(platform::Point point)
{
    return platform::enclosingView<platform::scene::SceneView>(viewAt(point)) != nullptr;
}

// A press outside the plot leaves the action at none, and dragTo then moves nothing until the next
// beginDrag.
PreviewSession::DragAction PreviewSession::beginDrag(platform::Point point, bool panning)
{
    m_drag = DragAction::none;
    if (isOnPlot(point))
        m_drag = panning ? DragAction::pan : DragAction::orbit;
    m_lastDragPoint = point;
    return m_drag;
}

bool PreviewSession::dragTo(platform::Point point)
{
    auto* scene = m_drag == DragAction::none ? nullptr : sceneView();
    // The camera takes deltas with y upward.
    const platform::Point delta { point.x - m_lastDragPoint.x, m_lastDragPoint.y - point.y };
    // Updated even when nothing moves, so each delta covers one step only: from (10, 20) to (13,
    // 15) gives (3, 5).
    m_lastDragPoint = point;
    if (!scene || (delta.x == 0 && delta.y == 0))
        return false;
    const auto before = scene->camera();
    if (m_drag == DragAction::orbit)
        scene->orbit(delta);
    else
        scene->pan(delta);
    return scene->camera() != before;
}

void PreviewSession::endDrag() { m_drag = DragAction::none; }

bool PreviewSession::scroll(platform::Point point, double deltaY, ScrollUnit unit)
{
    if (!std::isfinite(deltaY) || deltaY == 0)
        return false;
    platform::View* target = viewAt(point);
    // The plot is tried before the list, so over a plot inside a scrolling list the wheel zooms.
    if (platform::enclosingView<platform::scene::SceneView>(target)) {
        // Steps multiply, so one up and one down cancel out: a delta of -1 gives 1.12, and 2 gives
        // about 0.8.
        const double factor = unit == ScrollUnit::wheelSteps ? std::pow(zoomPerWheelStep, -deltaY)
                                                             : std::pow(zoomPerPoint, -deltaY);
        return zoom(point, factor);
    }
    if (auto* scroll = platform::enclosingView<platform::ScrollView>(target)) {
        const double before = scroll->scrollOffset();
        // Two wheel steps move the list by 96 points. The offset is read back afterwards, so a
        // scrollTo that changes nothing returns false.
        scroll->scrollTo(before + (unit == ScrollUnit::wheelSteps ? deltaY * pointsPerWheelStep : deltaY));
        return scroll->scrollOffset() != before;
    }
    return false;
}

bool PreviewSession::zoom(platform::Point point, double factor)
{
    auto* scene = platform::enclosingView<platform::scene::SceneView>(viewAt(point));
    // scroll can pass on an extreme factor: a delta of -10000 wheel steps overflows the power to
    // infinity, and a large positive one can reach 0.
    if (!scene || !std::isfinite(factor) || factor <= 0)
        return false;
    const auto before = scene->camera();
    scene->zoom(factor);
    return scene->camera() != before;
}

// False when no plot lies under the point, or when the camera already stood where the reset puts
// it.
bool PreviewSession::resetCamera(platform::Point point)
{
    auto* scene = platform::enclosingView<platform::scene::SceneView>(viewAt(point));
    if (!scene)
        return false;
    const auto before = scene->camera();
    scene->resetCamera();
    return scene->camera() != before;
}
