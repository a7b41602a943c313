#include "engine/scene/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop()
{
    stopped_ = true;
    target_ = nullptr;
}

} // namespace engine
