/*
 * Builds a timed action that only lets its duration pass.
 */
#include "engine/scene/actions/Delay.h"

namespace engine {

Delay* Delay::create(double duration)
{
    auto* a = new Delay();
    return autoreleased(a, a->initWithDuration(duration));
}

} // namespace engine
