#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the touch listeners. A listener is registered with the touch
// dispatcher for a node ("scene-graph priority"): it is served in that
// node's drawing order, front-most first, and only while the node is running
// and not paused. The dispatcher retains it while registered.
class EventListener : public Ref {
public:
    enum class Kind { SingleTouch, MultiTouch };

    Kind getKind() const { return kind_; }
    // A disabled listener is skipped, but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it is registered for; null when not registered.
    Node* getNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class TouchDispatcher;

    Kind kind_;
    bool enabled_ = true;
    Node* node_ = nullptr;        // not owned; cleared on removal
    std::uint64_t serial_ = 0;    // registration order, for ties on one node
};

} // namespace engine
