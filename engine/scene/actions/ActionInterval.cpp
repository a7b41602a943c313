/*
 * Turns elapsed seconds into progress for update() and returns the time past the end.
 */
#include "engine/scene/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(double duration)
{
    setDuration(duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

double ActionInterval::step(double dt)
{
    if (done_ || !target_) return 0.0;
    elapsed_ += std::max(0.0, dt);
    const double duration = getDuration();
    // A duration of 0 always ends here, so the division below never sees it.
    if (elapsed_ + kTimeEpsilon >= duration) {
        done_ = true;
        update(1.f);
        return std::max(0.0, elapsed_ - duration);
    }
    update(static_cast<float>(elapsed_ / duration));
    return 0.0;
}

} // namespace engine
