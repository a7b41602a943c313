/*
 * Builds a fade whose end opacity is fixed at 255.
 */
#include "engine/scene/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(double duration)
{
    auto* a = new FadeIn();
    return autoreleased(a, a->initWithOpacity(duration, 255));
}

} // namespace engine
