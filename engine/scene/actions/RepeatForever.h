#pragma once

#include <functional>

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Runs a sequence over and over until stopped. Actions are used once, so it
// takes a maker that builds a fresh round each time.
class RepeatForever : public Action {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~RepeatForever() override;
    static RepeatForever* create(std::function<FiniteTimeAction*()> makeRound);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;

protected:
    RepeatForever() = default;

private:
    void startRound();

    std::function<FiniteTimeAction*()> makeRound_;
    FiniteTimeAction* current_ = nullptr; // retained
};

} // namespace engine
