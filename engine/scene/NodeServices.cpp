/*
 * Hands one node to each of the director's services that may hold entries for it.
 */
#include "engine/scene/NodeServices.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

void detachFromServices(Node* node)
{
    Director* director = Director::peekInstance();
    if (!director) return;
    director->getActionManager()->removeAllActionsFromTarget(node);
    // While the scheduler is updating, this only marks the timers dead; they are erased when that
    // update ends.
    director->getScheduler()->unscheduleAllForTarget(node);
    director->removeTouchListenersFor(node);
    director->removeKeyListenersFor(node);
}

} // namespace engine
