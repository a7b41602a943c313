/*
 * Runs execute() once per start and hands the whole positive dt back as unused time.
 */
#include "engine/scene/actions/ActionInstant.h"

#include <algorithm>

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double dt)
{
    if (done_ || !target_) return 0.0;
    done_ = true;
    execute();
    return std::max(0.0, dt);
}

} // namespace engine
