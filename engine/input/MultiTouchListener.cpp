/*
 * Makes multi-touch listeners, which start enabled, unregistered and without handlers.
 */
#include "engine/input/MultiTouchListener.h"

namespace engine {

MultiTouchListener* MultiTouchListener::create()
{
    return autoreleased(new MultiTouchListener(), true);
}

} // namespace engine
