#include "engine/scene/actions/Sequence.h"

#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* s = new Sequence();
    return autoreleased(s, s->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    double total = 0.0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            ENGINE_LOG_ERROR("Sequence: step %zu is null; sequence not made", i);
            return false;
        }
        total += actions[i]->getDuration();
    }
    actions_ = actions;
    for (FiniteTimeAction* a : actions_) a->retain();
    setDuration(total);
    return true;
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* a : actions_) a->release();
}

void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    if (index_ < actions_.size() && currentStarted_) actions_[index_]->stop();
    FiniteTimeAction::stop();
}

double Sequence::step(double dt)
{
    double remaining = dt;
    while (index_ < actions_.size()) {
        if (!target_) return 0.0; // stopped, perhaps by the step just run
        FiniteTimeAction* current = actions_[index_];
        if (!currentStarted_) {
            current->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double left = current->step(remaining);
        if (!target_) return 0.0;
        if (!current->isDone()) return 0.0;
        current->stop();
        ++index_;
        currentStarted_ = false;
        remaining = left;
    }
    return remaining;
}

} // namespace engine
