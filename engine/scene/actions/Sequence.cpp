/*
 * Runs its retained steps in order, with index_ naming the current one and currentStarted_ telling
 * whether it has its target yet. A step is started only when reached, so it reads the node as the
 * earlier steps left it. With steps of 0.3 and 0.5 seconds, a dt of 0.4 finishes the first and
 * gives 0.1 to the second.
 */
#include "engine/scene/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    auto* s = new Sequence();
    return autoreleased(s, s->initWithActions(actions.begin(), actions.size()));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Sequence();
    return autoreleased(s, s->initWithActions(actions.data(), actions.size()));
}

bool Sequence::initWithActions(FiniteTimeAction* const* actions, std::size_t count)
{
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!actions[i]) {
            ENGINE_LOG_ERROR("Sequence: step %zu is null; sequence not made", i);
            return false;
        }
        total += actions[i]->getDuration();
    }
    if (count <= kInline) {
        for (std::size_t i = 0; i < count; ++i) inline_[i] = actions[i];
    } else {
        more_.assign(actions, actions + count);
    }
    // Set only once all entries have passed the null check, so after a refusal the destructor
    // releases nothing.
    count_ = count;
    for (std::size_t i = 0; i < count_; ++i) steps()[i]->retain();
    setDuration(total);
    return true;
}

Sequence::~Sequence()
{
    for (std::size_t i = 0; i < count_; ++i) steps()[i]->release();
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only a step under way needs stopping; finished ones were stopped in step().
    if (index_ < count_ && currentStarted_) steps()[index_]->stop();
    FiniteTimeAction::stop();
}

double Sequence::step(double dt)
{
    double remaining = dt;
    while (index_ < count_) {
        if (!target_) return 0.0; // stopped, perhaps by the step just run
        FiniteTimeAction* current = steps()[index_];
        if (!currentStarted_) {
            current->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double left = current->step(remaining);
        // Checked before moving on, so a sequence stopped by its own step does not advance.
        if (!target_) return 0.0;
        if (!current->isDone()) return 0.0;
        current->stop();
        ++index_;
        currentStarted_ = false;
        remaining = left;
    }
    // Time the last step did not use, for whoever runs this sequence.
    return remaining;
}

} // namespace engine
