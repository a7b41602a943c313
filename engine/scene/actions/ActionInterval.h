#pragma once

#include "engine/scene/actions/Action.h"

namespace engine {

// An action spread over its duration: every step maps the elapsed time to a
// progress t in [0, 1] and calls update(t). Its first step after start counts
// from the moment it started (the frame step that reaches it).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double step(double dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool initWithDuration(double duration);
    // Progress 0..1; called with exactly 1 when the action finishes.
    virtual void update(float t) = 0;

private:
    double elapsed_ = 0.0;
    bool done_ = false;
};

} // namespace engine
