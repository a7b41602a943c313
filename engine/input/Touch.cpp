/*
 * Creates touches whose three locations start out equal, and moves them.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, Vec2 location)
{
    return autoreleased(new Touch(id, location), true);
}

Touch::Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

void Touch::moveTo(Vec2 location)
{
    // Saved before the overwrite, or getDelta() would be zero.
    previous_ = location_;
    location_ = location;
}

} // namespace engine
