/*
 * Blends the position from where the node is at start to the given end, which is set exactly on
 * finishing.
 */
#include "engine/scene/actions/MoveTo.h"

namespace engine {

MoveTo* MoveTo::create(double duration, Vec2 position)
{
    auto* a = new MoveTo();
    a->end_ = position;
    return autoreleased(a, a->initWithDuration(duration));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    if (!target_) return;
    target_->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

} // namespace engine
