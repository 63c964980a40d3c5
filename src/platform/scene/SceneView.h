#pragma once

#include "platform/scene/CameraState.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneViewSettings.h"
#include "platform/view/View.h"

#include <optional>

namespace platform::scene {

// A view that shows a 3D scene through its camera. The camera state is the
// view's own: camera control moves it, the scene never changes.
class SceneView : public View {
public:
    SceneView(Scene scene, SceneViewSettings settings);

    std::string_view typeName() const override { return "SceneView"; }
    bool clipsToBounds() const override { return true; }

    const Scene& scene() const { return m_scene; }
    const SceneViewSettings& settings() const { return m_settings; }

    const CameraState& camera() const { return m_camera; }
    void setCamera(const CameraState& camera);

    // Pointer input, ignored unless the settings allow camera control.
    // Deltas in view points, x to the right and y upward.
    void orbit(Point dragDelta);
    void zoom(double factor);
    void pan(Point dragDelta);
    // Back to where the scene placed the camera.
    virtual void resetCamera();

    // The sphere node drawn in front at `point`, in the view's drawing space
    // (origin bottom-left, y upward).
    std::optional<NodeId> sphereAt(Point point) const;

    void draw(GraphicsContext& context) override;

private:
    Scene m_scene;
    SceneViewSettings m_settings;
    CameraState m_camera;
};

} // namespace platform::scene
