#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the touch and key listeners. A listener is registered with its
// dispatcher for a node ("scene-graph priority"): it is served in that
// node's drawing order, front-most first, and only while the node is running
// and not paused. The dispatcher retains it while registered.
class EventListener : public Ref {
public:
    enum class Kind { SingleTouch, MultiTouch, Key };

    Kind getKind() const { return kind_; }
    // A disabled listener is skipped, but stays registered.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it is registered for; null when not registered.
    Node* getNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }
    // Registered, enabled, and its node running and not paused.
    bool canBeServed() const;

    // Registered listeners front-most node first; several of one node in the
    // order they were registered.
    static void sortFrontMostFirst(std::vector<EventListener*>& listeners);

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class TouchDispatcher;
    friend class KeyDispatcher;

    Kind kind_;
    bool enabled_ = true;
    Node* node_ = nullptr;        // not owned; cleared on removal
    std::uint64_t serial_ = 0;    // registration order, for ties on one node
};

} // namespace engine
