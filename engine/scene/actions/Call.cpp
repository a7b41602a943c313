#include "engine/scene/actions/Call.h"

namespace engine {

Call* Call::create(std::function<void()> function)
{
    auto* a = new Call();
    a->function_ = std::move(function);
    return autoreleased(a, true);
}

void Call::execute()
{
    // Safe even if the function stops this action: actions are only released
    // after the action manager's update, never while one is being stepped.
    if (function_) function_();
}

} // namespace engine
