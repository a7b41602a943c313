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
    bool isDone() const override { return index_ >= count_; }
    double step(double dt) override;

protected:
    Sequence() = default;
    bool initWithActions(FiniteTimeAction* const* actions, std::size_t count);

private:
    // The steps, retained: held in the action itself up to kInline of them
    // (every sequence of the game), so that making one allocates nothing
    // beyond the pooled action.
    static constexpr std::size_t kInline = 8;
    FiniteTimeAction* const* steps() const { return more_.empty() ? inline_ : more_.data(); }

    FiniteTimeAction* inline_[kInline] = {};
    std::vector<FiniteTimeAction*> more_;
    std::size_t count_ = 0;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
