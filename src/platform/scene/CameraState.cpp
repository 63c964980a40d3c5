/*
 * Derives a camera state from a scene by choosing a camera node and reading its place from the
 * scene's world transforms.
 */
#include "platform/scene/CameraState.h"

namespace platform::scene {

namespace {

std::optional<NodeId> firstCamera(const Scene& scene)
{
    for (NodeId id = 0; id < scene.size(); ++id) {
        if (scene.node(id).camera)
            return id;
    }
    return std::nullopt;
}

} // namespace

CameraState cameraStateFor(const Scene& scene, std::optional<NodeId> pointOfView)
{
    std::optional<NodeId> id = pointOfView;
    // The order matters: the range test must pass before node() is called, since its at() throws
    // on a bad id.
    if (!id || *id >= scene.size() || !scene.node(*id).camera)
        id = firstCamera(scene);
    if (!id)
        return {};
    const SceneNode& node = scene.node(*id);
    const std::vector<Transform> world = scene.worldTransforms();
    CameraState state;
    state.camera = *node.camera;
    state.position = world[*id].translation;
    // worldTransforms ignores a missing target too, so the fallback direction comes from the
    // node's own rotation.
    if (node.lookAtTarget && *node.lookAtTarget < scene.size())
        state.target = world[*node.lookAtTarget].translation;
    else
        state.target = state.position - world[*id].rotation.zAxis;
    return state;
}

} // namespace platform::scene
