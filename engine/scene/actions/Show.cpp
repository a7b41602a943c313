/*
 * Turns the target node visible when executed; without a target it does nothing.
 */
#include "engine/scene/actions/Show.h"

namespace engine {

Show* Show::create()
{
    auto* a = new Show();
    return autoreleased(a, true);
}

void Show::execute()
{
    if (target_) target_->setVisible(true);
}

} // namespace engine
