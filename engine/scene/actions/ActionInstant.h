#pragma once

#include "engine/scene/actions/Action.h"

namespace engine {

// An action done in one go in the step that reaches it; it uses no time.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double step(double dt) override;

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool done_ = false;
};

} // namespace engine
