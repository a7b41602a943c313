/*
 * Carries each touch event to the registered listeners and remembers which of them claimed which
 * finger. deliver() turns the inputs into touches through track(), sorts the listeners once,
 * serves single-touch listeners touch by touch, then multi-touch listeners with what was not
 * swallowed, and finally drops the claims of ended touches. Handlers may register, remove or
 * dispatch again in the middle of this, so depth_ counts the nesting, each level has its own
 * buffers, and releases wait in removed_ until the outermost level is done.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Keeps the event's touches alive through handlers that may end them.
struct RetainedTouches {
    std::vector<Touch*>& touches;
    // Runs at the end of deliver()'s inner block, after the claims are dropped and before depth_
    // goes down, so the touches outlive every handler call of their event.
    ~RetainedTouches()
    {
        for (Touch* t : touches) t->release();
        touches.clear();
    }
};

} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    // A claim holds its own retain on each listener, apart from the one for registration, so a
    // listener in both places is released twice.
    for (auto& [id, claim] : touches_) {
        for (SingleTouchListener* l : claim.listeners) l->release();
        claim.touch->release();
    }
    for (EventListener* l : listeners_) {
        l->node_ = nullptr;
        l->release();
    }
    for (EventListener* l : removed_) l->release();
}

void TouchDispatcher::addListener(EventListener* listener, Node* node)
{
    if (listener == nullptr || node == nullptr) {
        ENGINE_LOG_ERROR("touch: a listener needs both a listener and a node (got %s and %s)",
                         listener ? "one" : "none", node ? "one" : "none");
        return;
    }
    if (listener->isRegistered()) {
        ENGINE_LOG_ERROR("touch: listener %p is already registered; not added twice",
                         static_cast<void*>(listener));
        return;
    }
    listener->retain();
    listener->node_ = node;
    // Grows with each registration and breaks ties: of two listeners on one node, the one with
    // serial 1 is served before the one with serial 2.
    listener->serial_ = nextSerial_++;
    listeners_.push_back(listener);
}

void TouchDispatcher::removeListener(EventListener* listener)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // Makes canBeServed() false, so an event already going over a copied order skips this
    // listener.
    listener->node_ = nullptr;
    if (depth_ > 0) {
        removed_.push_back(listener); // a handler up the stack may still use it
    } else {
        listener->release();
    }
}

void TouchDispatcher::removeListenersForNode(Node* node)
{
    // One at a time, looked up afresh (no list of them to allocate).
    for (;;) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [node](const EventListener* l) { return l->node_ == node; });
        if (it == listeners_.end()) return;
        removeListener(*it);
    }
}

void TouchDispatcher::removeAllListeners()
{
    while (!listeners_.empty()) removeListener(listeners_.back());
}

Touch* TouchDispatcher::activeTouch(int id) const
{
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : it->second.touch;
}

bool TouchDispatcher::canReceive(const EventListener* listener) { return listener->canBeServed(); }

void TouchDispatcher::orderListeners(std::vector<EventListener*>& order) const
{
    order.assign(listeners_.begin(), listeners_.end());
    EventListener::sortFrontMostFirst(order);
}

TouchDispatcher::Scratch& TouchDispatcher::scratchForDepth()
{
    // One set of buffers per nesting level, kept between events, so that a
    // steady stream of moves allocates nothing. A deque keeps the outer
    // levels' buffers in place while a nested dispatch adds its own.
    while (scratch_.size() < static_cast<std::size_t>(depth_)) scratch_.emplace_back();
    // deliver() raises depth_ before calling here, so the outermost dispatch has depth 1 and uses
    // scratch_[0].
    return scratch_[static_cast<std::size_t>(depth_) - 1];
}

void TouchDispatcher::dispatch(TouchPhase phase, std::span<const TouchInput> inputs)
{
    if (!enabled_ || inputs.empty()) return;
    deliver(phase, inputs);
}

void TouchDispatcher::cancelAllTouches()
{
    // Copied out first, because deliver() erases from touches_ as it drops the claims. It calls
    // deliver() directly, so fingers are cancelled even while the dispatcher is disabled.
    std::vector<TouchInput> down;
    for (const auto& [id, claim] : touches_) down.push_back({id, claim.touch->getLocation()});
    if (!down.empty()) deliver(TouchPhase::Cancelled, down);
}

void TouchDispatcher::deliver(TouchPhase phase, std::span<const TouchInput> inputs)
{
    // Must come before track(), which may itself call deliver() to cancel an old touch; that inner
    // call then gets the next level's buffers.
    ++depth_;
    Scratch& scratch = scratchForDepth();
    {
        RetainedTouches event{scratch.touches};
        for (const TouchInput& in : inputs) {
            if (Touch* t = track(phase, in)) {
                t->retain();
                event.touches.push_back(t);
            }
        }
        if (!event.touches.empty()) {
            // Sorted once per event, so a listener added by a handler is first served by a later
            // event.
            orderListeners(scratch.order);
            // One Event is shared by all touches and both kinds of listener: once a handler stops
            // it, the remaining touches and the multi-touch listeners are not served either.
            Event ev(phase);
            scratch.unswallowed.clear();
            for (Touch* t : event.touches) serveSingle(phase, t, scratch, ev);
            if (!scratch.unswallowed.empty()) serveMulti(phase, scratch.unswallowed, scratch.order, ev);
            // Only after both rounds, so activeTouch() still finds the finger while its end or
            // cancel handlers run.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                for (Touch* t : event.touches) dropClaim(t);
            }
        }
    }
    // An inner dispatch leaves the releases to the outermost one, whose handlers may still be
    // using those listeners.
    if (--depth_ == 0) releaseRemoved();
}

Touch* TouchDispatcher::track(TouchPhase phase, const TouchInput& in)
{
    auto it = touches_.find(in.id);
    if (phase != TouchPhase::Began) {
        if (it == touches_.end()) return nullptr; // never went down here
        it->second.touch->moveTo(in.location);
        return it->second.touch;
    }
    if (it != touches_.end()) {
        ENGINE_LOG_WARN("touch: id %d went down again without a release; cancelling the old touch",
                        in.id);
        // Cancelled where it last was, not where the new finger landed. The nested deliver() also
        // erases the id from touches_, making room for the new touch.
        const TouchInput old{in.id, it->second.touch->getLocation()};
        deliver(TouchPhase::Cancelled, std::span<const TouchInput>(&old, 1));
    }
    Touch* touch = Touch::create(in.id, in.location);
    // This retain belongs to touches_ and is given back in dropClaim(); deliver() takes another
    // for the length of the event.
    touch->retain();
    touches_[in.id] = Claim{touch, {}};
    return touch;
}

void TouchDispatcher::serveSingle(TouchPhase phase, Touch* touch, Scratch& scratch, Event& ev)
{
    // The listeners that hold this touch, copied: handlers may end it.
    std::vector<SingleTouchListener*>& claimed = scratch.claimed;
    claimed.clear();
    // The pointer is compared as well as the id, since a handler may have ended this touch and a
    // new one may have taken its id.
    if (auto it = touches_.find(touch->getId()); it != touches_.end() && it->second.touch == touch) {
        claimed = it->second.listeners;
    }
    const std::vector<EventListener*>& order = scratch.order;
    bool swallowed = false;
    for (EventListener* base : order) {
        if (ev.isStopped()) break;
        if (base->getKind() != EventListener::Kind::SingleTouch || !canReceive(base)) continue;
        auto* l = static_cast<SingleTouchListener*>(base);
        if (phase == TouchPhase::Began) {
            // A listener without onTouchBegan claims nothing, so it never gets the later phases of
            // the touch either.
            const bool claims = l->onTouchBegan && l->onTouchBegan(touch, &ev);
            if (!claims) continue;
            addClaim(touch, l);
        } else {
            // Walks the current drawing order rather than the claim order, so moves follow nodes
            // that have changed places since touch-down.
            if (std::find(claimed.begin(), claimed.end(), l) == claimed.end()) continue;
            const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                                  : phase == TouchPhase::Ended ? l->onTouchEnded
                                                               : l->onTouchCancelled;
            if (handler) handler(touch, &ev);
        }
        // Reached only by listeners that claimed this touch. If two fingers go down and a
        // swallowing listener claims the first, the multi-touch listeners get a list holding just
        // the second.
        if (l->isSwallowTouches()) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed) scratch.unswallowed.push_back(touch);
}

void TouchDispatcher::serveMulti(TouchPhase phase, const std::vector<Touch*>& touches,
                                 const std::vector<EventListener*>& order, Event& ev)
{
    for (EventListener* base : order) {
        if (ev.isStopped()) break;
        if (base->getKind() != EventListener::Kind::MultiTouch || !canReceive(base)) continue;
        auto* l = static_cast<MultiTouchListener*>(base);
        const auto& handler = phase == TouchPhase::Began   ? l->onTouchesBegan
                              : phase == TouchPhase::Moved ? l->onTouchesMoved
                              : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                           : l->onTouchesCancelled;
        if (handler) handler(touches, &ev);
    }
}

void TouchDispatcher::addClaim(Touch* touch, SingleTouchListener* listener)
{
    auto it = touches_.find(touch->getId());
    // The handler that claimed the touch may have cancelled it too; storing the claim then would
    // attach it to nothing, or to a newer touch with the same id.
    if (it == touches_.end() || it->second.touch != touch) return; // ended meanwhile
    listener->retain();
    it->second.listeners.push_back(listener);
}

void TouchDispatcher::dropClaim(Touch* touch)
{
    auto it = touches_.find(touch->getId());
    if (it == touches_.end() || it->second.touch != touch) return;
    // Moved out before the erase, which would otherwise destroy the list of listeners still to be
    // released.
    Claim claim = std::move(it->second);
    touches_.erase(it);
    for (SingleTouchListener* l : claim.listeners) {
        if (depth_ > 0) {
            removed_.push_back(l); // released with the other removed ones
        } else {
            l->release();
        }
    }
    claim.touch->release();
}

void TouchDispatcher::releaseRemoved()
{
    // A release that removes more (a destructor) lands in removed_, which
    // the loop below takes up; it does not start a second loop.
    if (inRelease_) return;
    inRelease_ = true;
    while (!removed_.empty()) {
        // Swapping empties removed_ before the releases begin, so entries added during them do not
        // change the vector being walked; the loop picks them up next round.
        releasing_.swap(removed_);
        for (EventListener* l : releasing_) l->release();
        releasing_.clear();
    }
    inRelease_ = false;
}

} // namespace engine
