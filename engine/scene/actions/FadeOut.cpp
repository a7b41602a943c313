/*
 * Builds a fade whose end opacity is fixed at 0.
 */
#include "engine/scene/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(double duration)
{
    auto* a = new FadeOut();
    return autoreleased(a, a->initWithOpacity(duration, 0));
}

} // namespace engine
