/*
 * Pairs a scene that stays fixed with a camera state that moves. Orbit, zoom and pan each derive a
 * new state from the current one and pass it to setCamera, which stores it and requests a redraw;
 * drawing and sphere lookup then read that same state.
 */
#include "platform/scene/SceneView.h"

#include "platform/scene/CameraControl.h"
#include "platform/scene/Projection.h"
#include "platform/scene/SceneRenderer.h"

namespace platform::scene {

// The camera is computed from m_scene, as the parameter has already been moved from; this relies
// on m_camera being declared after m_scene and m_settings.
SceneView::SceneView(Scene scene, SceneViewSettings settings)
    : m_scene(std::move(scene))
    , m_settings(settings)
    , m_camera(cameraStateFor(m_scene, m_settings.pointOfView))
{
}

void SceneView::setCamera(const CameraState& camera)
{
    m_camera = camera;
    setNeedsDisplay();
}

void SceneView::orbit(Point dragDelta)
{
    if (m_settings.allowsCameraControl)
        setCamera(orbitCamera(m_camera, dragDelta));
}

void SceneView::zoom(double factor)
{
    if (m_settings.allowsCameraControl)
        setCamera(zoomCamera(m_camera, factor));
}

void SceneView::pan(Point dragDelta)
{
    if (m_settings.allowsCameraControl)
        setCamera(panCamera(m_camera, dragDelta, fieldOfViewSpan(m_camera.camera, bounds().size)));
}

void SceneView::resetCamera()
{
    setCamera(cameraStateFor(m_scene, m_settings.pointOfView));
}

std::optional<NodeId> SceneView::sphereAt(Point point) const
{
    return sphereAtPoint(m_scene, m_camera, bounds().size, point);
}

void SceneView::draw(GraphicsContext& context)
{
    // The renderer sets no clip of its own.
    context.save();
    context.clip(Path::rect(bounds()));
    renderScene(m_scene, m_settings, m_camera, bounds().size, context);
    context.restore();
}

} // namespace platform::scene
