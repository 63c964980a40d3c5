#pragma once

#include "platform/scene/SceneNode.h"

#include <optional>
#include <string_view>
#include <vector>

namespace platform::scene {

// A tree of nodes under one root, stored flat so that it copies as a value
// and node ids stay valid.
class Scene {
public:
    Scene();

    static constexpr NodeId root = 0;

    // Appends `node` as the last child of `parent` and returns its id. The
    // node's own parent and children fields are overwritten.
    NodeId add(SceneNode node, NodeId parent = root);

    const SceneNode& node(NodeId id) const { return m_nodes.at(id); }
    SceneNode& node(NodeId id) { return m_nodes.at(id); }
    const std::vector<SceneNode>& nodes() const { return m_nodes; }
    std::size_t size() const { return m_nodes.size(); }

    // The first node with this name in the order added, if any.
    std::optional<NodeId> find(std::string_view name) const;

    // Node-to-world transforms of every node, indexed by id, with look-at
    // constraints applied.
    std::vector<Transform> worldTransforms() const;
    // Product of the opacities from the root down, indexed by id.
    std::vector<double> worldOpacities() const;

    bool operator==(const Scene&) const = default;

private:
    std::vector<SceneNode> m_nodes;
};

} // namespace platform::scene
