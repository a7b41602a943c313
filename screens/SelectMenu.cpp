#include "screens/SelectMenu.h"

SelectMenu* SelectMenu::createWithArray(const std::vector<engine::MenuItem*>& items)
{
    auto* menu = new SelectMenu();
    return engine::autoreleased(menu, menu->initWithArray(items));
}

bool SelectMenu::initWithArray(const std::vector<engine::MenuItem*>& items)
{
    if (!initWithItems(items)) return false;
    // The paging layer underneath must see the same touch.
    setSwallowTouches(false);
    return true;
}

bool SelectMenu::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    isMoving = false;
    return Menu::onTouchBegan(touch, event);
}

void SelectMenu::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    // A touch that turned (or tried to turn) the page is a swipe, not a tap.
    if (isMoving) {
        onTouchCancelled(touch, event);
        return;
    }
    Menu::onTouchEnded(touch, event);
}
