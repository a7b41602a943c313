/*
 * Turns key events into activations of menu items. The predicates accept only the first event of a
 * held key, press checks that the item can be used before activating it, and pressOnBack joins the
 * two for Escape. listen ties a handler to a node through the director's key dispatcher.
 */
#include "common/ButtonKeys.h"

#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

bool isFreshPress(const engine::KeyEvent& key) { return key.isPressed() && !key.isRepeat(); }

// One hidden ancestor is enough to hide a node, so the whole parent chain is checked. A null node
// counts as on show, so press tests for null first.
bool isOnShow(const engine::Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

} // namespace

bool ButtonKeys::isBack(const engine::KeyEvent& key)
{
    return isFreshPress(key) && key.getKey() == engine::KeyCode::Escape;
}

bool ButtonKeys::isConfirm(const engine::KeyEvent& key)
{
    return isFreshPress(key) && (key.getKey() == engine::KeyCode::Enter || key.getKey() == engine::KeyCode::Space);
}

bool ButtonKeys::press(engine::MenuItem* item)
{
    if (item == nullptr || !item->isEnabled() || !isOnShow(item)) return false;
    // An item whose parent is not a Menu has no menu state to check and stays pressable.
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (menu != nullptr && !menu->isEnabled()) return false;
    // The button's action may close the window that holds it.
    item->retain();
    item->activate();
    item->release();
    return true;
}

bool ButtonKeys::pressOnBack(const engine::KeyEvent& key, engine::MenuItem* item)
{
    // Tests the bare key rather than isBack, so a repeated Escape is used up without pressing
    // again.
    if (key.getKey() != engine::KeyCode::Escape) return false;
    if (isBack(key)) press(item);
    return true;
}

engine::MenuItem* ButtonKeys::onlyItem(const engine::Node* menu)
{
    if (menu == nullptr || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
}

engine::KeyListener* ButtonKeys::listen(engine::Node* owner, std::function<bool(const engine::KeyEvent&)> onPressed)
{
    engine::Director* director = engine::Director::peekInstance();
    if (director == nullptr || owner == nullptr) {
        engine::logWrite(engine::LogPriority::Error, "keys", "no director or no node to listen for keys");
        return nullptr;
    }
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyPressed = std::move(onPressed);
    director->getKeyDispatcher()->addListener(listener, owner);
    return listener;
}
