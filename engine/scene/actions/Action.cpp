#include "engine/scene/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    // Starting again (a repeated round) makes a stopped action live again.
    target_ = target;
    stopped_ = false;
}

void Action::stop()
{
    stopped_ = true;
    target_ = nullptr;
}

} // namespace engine
