#include "engine/input/KeyDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"

namespace engine {

KeyDispatcher::~KeyDispatcher()
{
    for (EventListener* l : listeners_) {
        l->node_ = nullptr;
        l->release();
    }
    releaseRemoved();
}

void KeyDispatcher::addListener(KeyListener* listener, Node* node)
{
    if (listener == nullptr || node == nullptr) {
        ENGINE_LOG_ERROR("keys: a listener needs both a listener and a node (got %s and %s)",
                         listener ? "one" : "none", node ? "one" : "none");
        return;
    }
    if (listener->isRegistered()) {
        ENGINE_LOG_ERROR("keys: listener %p is already registered; not added twice", static_cast<void*>(listener));
        return;
    }
    listener->retain();
    listener->node_ = node;
    listener->serial_ = nextSerial_++;
    listeners_.push_back(listener);
}

void KeyDispatcher::removeListener(KeyListener* listener)
{
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->node_ = nullptr;
    removed_.push_back(listener); // a handler up the stack may still use it
    if (depth_ == 0) releaseRemoved();
}

void KeyDispatcher::removeListenersForNode(Node* node)
{
    // One at a time, looked up afresh (no list of them to allocate).
    for (;;) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [node](const EventListener* l) { return l->node_ == node; });
        if (it == listeners_.end()) return;
        removeListener(static_cast<KeyListener*>(*it));
    }
}

void KeyDispatcher::removeAllListeners()
{
    while (!listeners_.empty()) removeListener(static_cast<KeyListener*>(listeners_.back()));
}

bool KeyDispatcher::dispatch(const KeyEvent& key)
{
    if (orders_.size() <= static_cast<std::size_t>(depth_)) orders_.emplace_back();
    std::vector<EventListener*>& order = orders_[static_cast<std::size_t>(depth_)];
    ++depth_;
    order.assign(listeners_.begin(), listeners_.end());
    EventListener::sortFrontMostFirst(order);
    bool used = false;
    for (EventListener* base : order) {
        // A listener removed by an earlier handler has lost its node.
        if (!base->canBeServed()) continue;
        auto* l = static_cast<KeyListener*>(base);
        const auto& handler = key.isPressed() ? l->onKeyPressed : l->onKeyReleased;
        used = handler && handler(key);
        if (used || l->isSwallowKeys()) break;
    }
    if (--depth_ == 0) releaseRemoved();
    return used;
}

void KeyDispatcher::releaseRemoved()
{
    // A release that removes more (a destructor) lands in removed_, which
    // the loop below takes up; it does not start a second loop.
    if (inRelease_) return;
    inRelease_ = true;
    while (!removed_.empty()) {
        releasing_.swap(removed_);
        for (EventListener* l : releasing_) l->release();
        releasing_.clear();
    }
    inRelease_ = false;
}

} // namespace engine
