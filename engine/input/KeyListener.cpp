/*
 * Makes key listeners, which start enabled, unregistered, without handlers and not swallowing.
 */
#include "engine/input/KeyListener.h"

namespace engine {

KeyListener* KeyListener::create() { return autoreleased(new KeyListener(), true); }

} // namespace engine
