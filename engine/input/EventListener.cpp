#include "engine/input/EventListener.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The chain of nodes from the root of a tree down to `node`. Trees deeper
// than this are cut at the top, which only blurs the order of such trees.
constexpr std::size_t kMaxPathDepth = 64;
struct NodePath {
    std::array<const Node*, kMaxPathDepth> nodes{};
    std::size_t size = 0;
};

NodePath pathOf(const Node* node)
{
    NodePath path;
    for (const Node* n = node; n != nullptr && path.size < kMaxPathDepth; n = n->getParent()) {
        path.nodes[path.size++] = n;
    }
    std::reverse(path.nodes.begin(), path.nodes.begin() + static_cast<std::ptrdiff_t>(path.size));
    return path;
}

std::size_t indexIn(const Node* parent, const Node* child)
{
    const auto& children = parent->getChildren();
    return static_cast<std::size_t>(std::find(children.begin(), children.end(), child) - children.begin());
}

// Whether `a` is drawn after `b`: children are kept in drawing order, and a
// child with a negative z is drawn before its parent, the others after it.
// Nodes of different trees are ordered by their roots, arbitrarily but
// consistently (only the running scene's nodes are ever served).
bool drawnAfter(const Node* a, const Node* b)
{
    const NodePath pa = pathOf(a);
    const NodePath pb = pathOf(b);
    if (pa.nodes[0] != pb.nodes[0]) return std::less<const Node*>()(pb.nodes[0], pa.nodes[0]);
    std::size_t i = 0;
    while (i < pa.size && i < pb.size && pa.nodes[i] == pb.nodes[i]) ++i;
    if (i == pa.size && i == pb.size) return false; // the same node
    if (i == pa.size) return pb.nodes[i]->getLocalZOrder() < 0; // a is b's ancestor
    if (i == pb.size) return pa.nodes[i]->getLocalZOrder() >= 0; // b is a's ancestor
    const Node* parent = pa.nodes[i - 1];
    return indexIn(parent, pa.nodes[i]) > indexIn(parent, pb.nodes[i]);
}

} // namespace

bool EventListener::canBeServed() const
{
    return node_ != nullptr && enabled_ && node_->isRunning() && !node_->isPaused();
}

void EventListener::sortFrontMostFirst(std::vector<EventListener*>& listeners)
{
    // The order is total (node position, then registration), so a plain sort
    // gives the same result as a stable one, without a scratch buffer.
    std::sort(listeners.begin(), listeners.end(), [](const EventListener* a, const EventListener* b) {
        if (a->node_ == b->node_) return a->serial_ < b->serial_;
        return drawnAfter(a->node_, b->node_); // front-most first
    });
}

} // namespace engine
