/*
 * Hides the target node in the single step that runs it.
 */
#include "engine/scene/actions/Hide.h"

namespace engine {

Hide* Hide::create()
{
    auto* a = new Hide();
    return autoreleased(a, true);
}

void Hide::execute()
{
    if (target_) target_->setVisible(false);
}

} // namespace engine
