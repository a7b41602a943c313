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
    std::vector<KeyListener*> ofNode;
    for (EventListener* l : listeners_) {
        if (l->node_ == node) ofNode.push_back(static_cast<KeyListener*>(l));
    }
    for (KeyListener* l : ofNode) removeListener(l);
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
    while (!removed_.empty()) {
        std::vector<EventListener*> batch;
        batch.swap(removed_);
        for (EventListener* l : batch) l->release();
    }
}

} // namespace engine
