#pragma once

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Runs one action (usually a sequence) over and over until stopped; the same
// action is restarted for each round, so repeating allocates nothing.
class RepeatForever : public Action {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~RepeatForever() override;
    // Null (logged) when `round` is null or has no length (it would loop
    // for ever within one frame).
    static RepeatForever* create(FiniteTimeAction* round);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;

protected:
    RepeatForever() = default;

private:
    bool initWithAction(FiniteTimeAction* round);

    FiniteTimeAction* round_ = nullptr; // retained
};

} // namespace engine
