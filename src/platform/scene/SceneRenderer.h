#pragma once

#include "platform/graphics/GraphicsContext.h"
#include "platform/scene/CameraState.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneViewSettings.h"

#include <optional>

namespace platform::scene {

// Draws the scene as `camera` sees it into a viewport of `viewport` size in
// unflipped coordinates: origin at the viewport's bottom-left corner, y
// upward. First the background (settings.backgroundColor, skipped when fully
// transparent), then every sphere and cylinder from back to front. Nothing is
// drawn outside the viewport rectangle, but no clip is set either: the caller
// clips if it needs to. Semantic colours resolve in the context's appearance.
void renderScene(const Scene& scene, const SceneViewSettings& settings, const CameraState& camera, Size viewport,
    GraphicsContext& context);

// The sphere node that `renderScene` draws in front at `point` (same space),
// if any: of the drawn discs that hold the point, the nearest to the camera.
std::optional<NodeId> sphereAtPoint(const Scene& scene, const CameraState& camera, Size viewport, Point point);

} // namespace platform::scene
