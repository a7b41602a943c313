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
    // Moved out first: the function may stop this very action (or drop
    // the last reference to what it captured) while it runs.
    auto function = std::move(function_);
    function_ = nullptr;
    if (function) function();
}

} // namespace engine
