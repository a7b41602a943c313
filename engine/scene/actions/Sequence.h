#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Runs actions one after the other. Time left over by a finished step goes to
// the next one in the same frame, so instant steps run in the frame they are
// reached and the whole takes exactly the sum of its durations.
class Sequence : public FiniteTimeAction {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~Sequence() override;
    // Null entries are refused (logged; the sequence is not made).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return index_ >= actions_.size(); }
    double step(double dt) override;

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<FiniteTimeAction*> actions_; // retained
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
