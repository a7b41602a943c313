/*
 * Blends opacity linearly from the start value to the given one.
 */
#include "engine/scene/actions/FadeTo.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(double duration, std::uint8_t opacity)
{
    auto* a = new FadeTo();
    return autoreleased(a, a->initWithOpacity(duration, opacity));
}

bool FadeTo::initWithOpacity(double duration, std::uint8_t opacity)
{
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so a fade begins where earlier actions left the node.
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    const float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Halfway from 255 to 0, v is 127.5 and is rounded to 128.
    target_->setOpacity(t >= 1.f ? to_ : static_cast<std::uint8_t>(std::lround(v)));
}

} // namespace engine
