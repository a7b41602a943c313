#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {

class Event;
class EventListener;
class Node;
class SingleTouchListener;
class MultiTouchListener;

// One finger's report from the platform: its id and where it is, in window
// points (origin bottom-left).
struct TouchInput {
    int id = 0;
    Vec2 location;
};

// Delivers the platform's touches to the listeners registered for nodes.
//
// Order: listeners follow their nodes' drawing order, front-most (last drawn)
// first; several listeners of one node in the order they were added. For each
// event every single-touch listener is served, touch by touch, before the
// multi-touch listeners, which get the event's touches less the swallowed
// ones. Listeners of paused nodes, of nodes not in the running scene and
// disabled listeners get nothing.
//
// Adding or removing listeners from inside a handler is safe: the event in
// progress goes on over the listeners it started with, removed ones are
// skipped, and they are released only after the dispatch.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers `listener` for `node` and retains it. A null argument or a
    // listener already registered is refused with a log line.
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    // Every listener of this node (not of its children). Node's destructor and
    // cleanup call it.
    void removeListenersForNode(Node* node);
    void removeAllListeners();

    // The platform's entry point: one event of `phase` for these fingers. A
    // move, release or cancel of an id that is not down is ignored; a
    // touch-down of an id already down first cancels the old touch.
    void dispatch(TouchPhase phase, std::span<const TouchInput> touches);
    void dispatch(TouchPhase phase, std::initializer_list<TouchInput> touches)
    {
        dispatch(phase, std::span<const TouchInput>(touches.begin(), touches.size()));
    }
    // Cancels every finger that is down (app to the background, scene change).
    void cancelAllTouches();

    // A disabled dispatcher drops every event (during scene transitions).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    std::size_t getListenerCount() const { return listeners_.size(); }
    std::size_t getActiveTouchCount() const { return touches_.size(); }
    // The finger with this id while it is down, else null.
    Touch* activeTouch(int id) const;

private:
    struct Claim {
        Touch* touch;
        std::vector<SingleTouchListener*> listeners; // retained, in serving order
    };

    // Buffers of one dispatch level (see scratchForDepth).
    struct Scratch {
        std::vector<EventListener*> order;
        std::vector<Touch*> touches;
        std::vector<Touch*> unswallowed;
        std::vector<SingleTouchListener*> claimed;
    };

    // The registered listeners, front-most node first.
    void orderListeners(std::vector<EventListener*>& order) const;
    Scratch& scratchForDepth();
    static bool canReceive(const EventListener* listener);
    void deliver(TouchPhase phase, std::span<const TouchInput> inputs);
    // The touch an input speaks of (made at touch-down); null when unknown.
    Touch* track(TouchPhase phase, const TouchInput& input);
    void serveSingle(TouchPhase phase, Touch* touch, Scratch& scratch, Event& event);
    void serveMulti(TouchPhase phase, const std::vector<Touch*>& touches,
                    const std::vector<EventListener*>& order, Event& event);
    void addClaim(Touch* touch, SingleTouchListener* listener);
    void dropClaim(Touch* touch);
    void releaseRemoved();

    std::vector<EventListener*> listeners_; // retained
    std::vector<EventListener*> removed_;   // retained until the dispatch ends
    // releaseRemoved's batch: a member, so that its capacity stays and a
    // window closed and opened again allocates nothing.
    std::vector<EventListener*> releasing_;
    bool inRelease_ = false;
    std::map<int, Claim> touches_;          // fingers down, touch retained
    std::uint64_t nextSerial_ = 1;
    std::deque<Scratch> scratch_;           // one per dispatch level
    int depth_ = 0;                         // dispatches in progress
    bool enabled_ = true;
};

} // namespace engine
