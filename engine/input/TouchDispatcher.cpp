#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Numbers the nodes of a tree in drawing order: children with a negative z
// before their parent, the rest after it (children are kept in drawing order).
void rankInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& rank, int& next)
{
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        rankInDrawingOrder(children[i], rank, next);
    }
    rank[node] = next++;
    for (; i < children.size(); ++i) {
        rankInDrawingOrder(children[i], rank, next);
    }
}

const Node* rootOf(const Node* node)
{
    while (node->getParent() != nullptr) node = node->getParent();
    return node;
}

// Keeps the event's touches alive through handlers that may end them.
struct RetainedTouches {
    std::vector<Touch*> touches;
    ~RetainedTouches()
    {
        for (Touch* t : touches) t->release();
    }
};

} // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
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
    listener->serial_ = nextSerial_++;
    listeners_.push_back(listener);
}

void TouchDispatcher::removeListener(EventListener* listener)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->node_ = nullptr;
    if (depth_ > 0) {
        removed_.push_back(listener); // a handler up the stack may still use it
    } else {
        listener->release();
    }
}

void TouchDispatcher::removeListenersForNode(Node* node)
{
    std::vector<EventListener*> ofNode;
    for (EventListener* l : listeners_) {
        if (l->node_ == node) ofNode.push_back(l);
    }
    for (EventListener* l : ofNode) removeListener(l);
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

bool TouchDispatcher::canReceive(const EventListener* listener)
{
    const Node* node = listener->node_;
    return node != nullptr && listener->enabled_ && node->isRunning() && !node->isPaused();
}

std::vector<EventListener*> TouchDispatcher::orderedListeners() const
{
    std::unordered_map<const Node*, int> rank;
    int next = 0;
    for (const EventListener* l : listeners_) {
        const Node* root = rootOf(l->node_);
        if (rank.find(root) == rank.end()) rankInDrawingOrder(root, rank, next);
    }
    std::vector<EventListener*> order = listeners_;
    std::stable_sort(order.begin(), order.end(), [&](const EventListener* a, const EventListener* b) {
        const int ra = rank[a->node_];
        const int rb = rank[b->node_];
        return ra != rb ? ra > rb : a->serial_ < b->serial_; // front-most first
    });
    return order;
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchInput>& inputs)
{
    if (!enabled_ || inputs.empty()) return;
    deliver(phase, inputs);
}

void TouchDispatcher::cancelAllTouches()
{
    std::vector<TouchInput> down;
    for (const auto& [id, claim] : touches_) down.push_back({id, claim.touch->getLocation()});
    if (!down.empty()) deliver(TouchPhase::Cancelled, down);
}

void TouchDispatcher::deliver(TouchPhase phase, const std::vector<TouchInput>& inputs)
{
    ++depth_;
    RetainedTouches event;
    for (const TouchInput& in : inputs) {
        if (Touch* t = track(phase, in)) {
            t->retain();
            event.touches.push_back(t);
        }
    }
    if (!event.touches.empty()) {
        const std::vector<EventListener*> order = orderedListeners();
        Event ev(phase);
        std::vector<Touch*> unswallowed;
        for (Touch* t : event.touches) serveSingle(phase, t, order, ev, unswallowed);
        if (!unswallowed.empty()) serveMulti(phase, unswallowed, order, ev);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            for (Touch* t : event.touches) dropClaim(t);
        }
    }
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
        deliver(TouchPhase::Cancelled, {{in.id, it->second.touch->getLocation()}});
    }
    Touch* touch = Touch::create(in.id, in.location);
    touch->retain();
    touches_[in.id] = Claim{touch, {}};
    return touch;
}

void TouchDispatcher::serveSingle(TouchPhase phase, Touch* touch,
                                  const std::vector<EventListener*>& order, Event& ev,
                                  std::vector<Touch*>& unswallowed)
{
    // The listeners that hold this touch, copied: handlers may end it.
    std::vector<SingleTouchListener*> claimed;
    if (auto it = touches_.find(touch->getId()); it != touches_.end() && it->second.touch == touch) {
        claimed = it->second.listeners;
    }
    bool swallowed = false;
    for (EventListener* base : order) {
        if (ev.isStopped()) break;
        if (base->getKind() != EventListener::Kind::SingleTouch || !canReceive(base)) continue;
        auto* l = static_cast<SingleTouchListener*>(base);
        if (phase == TouchPhase::Began) {
            const bool claims = l->onTouchBegan && l->onTouchBegan(touch, &ev);
            if (!claims) continue;
            addClaim(touch, l);
        } else {
            if (std::find(claimed.begin(), claimed.end(), l) == claimed.end()) continue;
            const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                                  : phase == TouchPhase::Ended ? l->onTouchEnded
                                                               : l->onTouchCancelled;
            if (handler) handler(touch, &ev);
        }
        if (l->isSwallowTouches()) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed) unswallowed.push_back(touch);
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
    if (it == touches_.end() || it->second.touch != touch) return; // ended meanwhile
    listener->retain();
    it->second.listeners.push_back(listener);
}

void TouchDispatcher::dropClaim(Touch* touch)
{
    auto it = touches_.find(touch->getId());
    if (it == touches_.end() || it->second.touch != touch) return;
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
    while (!removed_.empty()) {
        std::vector<EventListener*> batch;
        batch.swap(removed_);
        for (EventListener* l : batch) l->release();
    }
}

} // namespace engine
