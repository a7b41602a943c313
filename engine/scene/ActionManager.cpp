#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/Action.h"

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) return;
    if (action->getTarget() || action->isStopped()) {
        ENGINE_LOG_ERROR("ActionManager: an action runs only once; refused on node tag %d", target->getTag());
        return;
    }
    action->retain();
    action->waitsForNextFrame_ = updating_;
    target->actions_.push_back(action);
    if (!target->inActionManager_) {
        target->retain();
        target->inActionManager_ = true;
        targets_.push_back(target);
    }
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Node* target = action->getTarget();
    action->stop();
    needsCompact_ = true;
    if (!updating_ && target) releaseStopped(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (!target || target->actions_.empty()) return;
    // Stop first, all of them, so that a stop handler cannot see a half-done list.
    for (std::size_t i = 0; i < target->actions_.size(); ++i) target->actions_[i]->stop();
    needsCompact_ = true;
    if (!updating_) releaseStopped(target);
}

void ActionManager::releaseStopped(Node* target)
{
    auto& list = target->actions_;
    // The running ones keep their order at the front (in place: a stable
    // partition would allocate a scratch buffer), the stopped ones follow.
    std::size_t first = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->isStopped()) std::swap(list[first++], list[i]);
    }
    // Release after erasing: a released Call may own the last reference to
    // something whose destructor touches this list.
    while (list.size() > first) {
        Action* a = list.back();
        list.pop_back();
        a->release();
    }
}

void ActionManager::update(double dt)
{
    updating_ = true;
    // Index loops throughout: callbacks may add targets and actions.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Node* target = targets_[i];
        if (!target->isActive()) continue;
        for (std::size_t j = 0; j < target->actions_.size(); ++j) {
            Action* action = target->actions_[j];
            if (action->isStopped() || action->waitsForNextFrame_) continue;
            action->step(dt);
            if (action->isDone() && !action->isStopped()) action->stop();
            if (action->isStopped()) needsCompact_ = true;
        }
    }
    updating_ = false;
    for (Node* target : targets_) {
        for (Action* action : target->actions_) action->waitsForNextFrame_ = false;
    }
    if (needsCompact_) compact();
}

void ActionManager::compact()
{
    needsCompact_ = false;
    dropped_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Node* target = targets_[i];
        releaseStopped(target);
        if (target->actions_.empty()) {
            target->inActionManager_ = false;
            dropped_.push_back(target);
        } else {
            targets_[kept++] = target;
        }
    }
    targets_.resize(kept);
    // Last: releasing may destroy nodes, whose destructors call back here.
    for (Node* target : dropped_) target->release();
    dropped_.clear();
}

bool ActionManager::hasRunningActions() const
{
    for (const Node* target : targets_) {
        if (!target->isActive()) continue;
        for (const Action* action : target->actions_) {
            if (!action->isStopped()) return true;
        }
    }
    return false;
}

void ActionManager::clear()
{
    for (Node* target : targets_) {
        for (Action* action : target->actions_) action->stop();
    }
    compact();
}

} // namespace engine
