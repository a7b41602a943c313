#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

class EventListener;
class KeyEvent;
class KeyListener;
class Node;

// Delivers the platform's keys to the listeners registered for nodes, as
// the touch dispatcher does touches: front-most node first, several of one
// node in the order they were added; paused nodes, nodes not in the running
// scene and disabled listeners get nothing. A key stops at the first
// listener that uses it or swallows keys.
//
// Adding or removing listeners from inside a handler is safe: the key in
// progress goes on over the listeners it started with, removed ones are
// skipped, and they are released only after the dispatch.
class KeyDispatcher {
public:
    KeyDispatcher() = default;
    ~KeyDispatcher();
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    // Registers `listener` for `node` and retains it. A null argument or a
    // listener already registered is refused with a log line.
    void addListener(KeyListener* listener, Node* node);
    void removeListener(KeyListener* listener);
    void removeListenersForNode(Node* node);
    void removeAllListeners();

    // One key to the listeners; whether one of them used it (a swallowing
    // listener that did not use it does not count).
    bool dispatch(const KeyEvent& key);

    std::size_t getListenerCount() const { return listeners_.size(); }

private:
    void releaseRemoved();

    std::vector<EventListener*> listeners_; // retained
    std::vector<EventListener*> removed_;   // retained until the dispatch ends
    // releaseRemoved's batch: a member, so that its capacity stays and a
    // window closed and opened again allocates nothing.
    std::vector<EventListener*> releasing_;
    bool inRelease_ = false;
    // One per dispatch level, capacity kept; a deque keeps the outer levels in
    // place while a handler's nested dispatch adds its own.
    std::deque<std::vector<EventListener*>> orders_;
    std::uint64_t nextSerial_ = 1;
    int depth_ = 0;
};

} // namespace engine
