/*
 * Steps one retained action and restarts it each time it finishes, until stop() clears the target.
 * With a round of 0.5 seconds and a dt of 1.2, two rounds finish and the third is 0.2 seconds in.
 */
#include "engine/scene/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* round)
{
    auto* a = new RepeatForever();
    return autoreleased(a, a->initWithAction(round));
}

bool RepeatForever::initWithAction(FiniteTimeAction* round)
{
    if (!round) {
        ENGINE_LOG_ERROR("RepeatForever: null action refused");
        return false;
    }
    if (round->getDuration() <= Action::kTimeEpsilon) {
        ENGINE_LOG_ERROR("RepeatForever: an action of no length cannot repeat");
        return false;
    }
    // Stored only after both checks, so a refused creation leaves the destructor nothing to
    // release.
    round_ = round;
    round_->retain();
    return true;
}

RepeatForever::~RepeatForever()
{
    if (round_) round_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    round_->startWithTarget(target);
}

void RepeatForever::stop()
{
    round_->stop();
    Action::stop();
}

double RepeatForever::step(double dt)
{
    double remaining = dt;
    // Leftover time starts the next round, so rounds follow back to back.
    while (target_) {
        remaining = round_->step(remaining);
        // The round may have stopped this action while running; without the target check it would
        // be started again.
        if (!target_ || !round_->isDone()) return 0.0;
        round_->stop();
        round_->startWithTarget(target_);
        if (remaining <= 0.0) return 0.0;
    }
    return 0.0;
}

} // namespace engine
