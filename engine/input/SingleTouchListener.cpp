/*
 * Makes single-touch listeners, which claim no touch until onTouchBegan is set.
 */
#include "engine/input/SingleTouchListener.h"

namespace engine {

SingleTouchListener* SingleTouchListener::create()
{
    return autoreleased(new SingleTouchListener(), true);
}

} // namespace engine
