#include "platform/scene/Scene.h"

#include <cassert>

namespace platform::scene {

Scene::Scene()
{
    m_nodes.emplace_back();
}

NodeId Scene::add(SceneNode node, NodeId parent)
{
    assert(parent < m_nodes.size());
    const NodeId id = m_nodes.size();
    node.parent = parent;
    node.children.clear();
    m_nodes.push_back(std::move(node));
    m_nodes[parent].children.push_back(id);
    return id;
}

std::optional<NodeId> Scene::find(std::string_view name) const
{
    for (NodeId id = 0; id < m_nodes.size(); ++id) {
        if (m_nodes[id].name == name)
            return id;
    }
    return std::nullopt;
}

std::vector<Transform> Scene::worldTransforms() const
{
    // Parents always precede their children, so one pass in id order
    // suffices for the unconstrained transforms.
    std::vector<Transform> world(m_nodes.size());
    for (NodeId id = 0; id < m_nodes.size(); ++id) {
        const SceneNode& n = m_nodes[id];
        const Transform local { rotationFromEuler(n.eulerAngles), n.position };
        world[id] = n.parent ? world[*n.parent] * local : local;
    }
    // A constraint replaces the node's own orientation only (its children are
    // placed as if it had none); targets are read from the unconstrained pass,
    // so constraints never chain. A target that does not exist is ignored.
    std::vector<Transform> constrained = world;
    for (NodeId id = 0; id < m_nodes.size(); ++id) {
        const auto& target = m_nodes[id].lookAtTarget;
        if (target && *target < m_nodes.size()) {
            constrained[id].rotation
                = lookAtRotation(world[id].translation, world[*target].translation);
        }
    }
    return constrained;
}

std::vector<double> Scene::worldOpacities() const
{
    std::vector<double> opacity(m_nodes.size());
    for (NodeId id = 0; id < m_nodes.size(); ++id) {
        const SceneNode& n = m_nodes[id];
        opacity[id] = n.opacity * (n.parent ? opacity[*n.parent] : 1.0);
    }
    return opacity;
}

} // namespace platform::scene
