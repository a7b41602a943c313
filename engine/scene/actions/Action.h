#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionPool.h"

namespace engine {

// Something a node does over time. runAction starts it on its node, the
// action manager steps it every frame, and it is released when done or
// stopped. An action runs on one node at a time; only RepeatForever restarts
// its inner action. Time is kept in seconds as doubles so that durations
// add up exactly at fixed frame steps.
class Action : public Ref {
public:
    // Closeness under which a duration counts as reached (absorbs float
    // rounding of durations such as 0.1f).
    static constexpr double kTimeEpsilon = 1e-6;

    virtual void startWithTarget(Node* target);
    // Stops the action early or after it is done; it then no longer touches
    // its node. Idempotent.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds and returns the part of dt left over once the
    // action has finished (0 while it is still running).
    virtual double step(double dt) = 0;

    // Actions come from the ActionPool: starting an animation again
    // allocates nothing once one like it has run.
    static void* operator new(std::size_t size) { return ActionPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) { ActionPool::deallocate(block, size); }

    Node* getTarget() const { return target_; }
    bool isStopped() const { return stopped_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr; // not owned: the node owns its actions
    bool stopped_ = false;

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    // Started during the manager's update: first stepped in the next frame,
    // so that its time counts from the frame that started it.
    bool waitsForNextFrame_ = false;
};

// An action with a length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    FiniteTimeAction() = default;
    void setDuration(double d) { duration_ = d < 0.0 ? 0.0 : d; }

private:
    double duration_ = 0.0;
};

} // namespace engine
