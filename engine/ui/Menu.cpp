/*
 * Lets a finger press, slide across and release a group of buttons, following one touch at a time.
 * onTouchBegan() claims the touch and sets tracking_, without which the move, end and cancel
 * handlers do nothing. selected_ is the item now pressed; it is null while a tracked finger is off
 * the items. It is not retained, so the removal methods clear it before the child goes.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    return autoreleased(menu, menu->initWithItems(items));
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    setPosition(win.width * 0.5f, win.height * 0.5f);
    int z = 0;
    for (MenuItem* item : items) {
        // Later items get a higher z and lie in front; a null uses up no number, so {a, null, b}
        // gives a 0 and b 1.
        if (item != nullptr) addChild(item, z++);
    }
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    setSwallowTouches(true);
    return true;
}

void Menu::describe(JsonWriter& json) const
{
    Layer::describe(json);
    json.value("enabled", enabled_);
}

bool Menu::isShownOnScreen() const
{
    // A hidden ancestor hides the menu while its own flag still says visible, so the whole chain
    // up to the root is checked.
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const auto& children = getChildren();
    // Walked from the back of the list, where the front-most children are. Children that are not
    // items are passed over and do not block those behind them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->hitTest(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // A second finger is refused while the first is being followed.
    if (tracking_ || !enabled_ || !isShownOnScreen()) return false;
    selected_ = itemForTouch(touch);
    if (selected_ == nullptr) return false;
    tracking_ = true;
    selected_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!tracking_) return;
    MenuItem* under = itemForTouch(touch);
    if (under == selected_) return;
    if (selected_) selected_->unselected();
    // Null when the finger slides off the items. The touch stays tracked, so sliding onto another
    // item presses that one.
    selected_ = under;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch*, Event*)
{
    if (!tracking_) return;
    // The touch state is cleared before activate(), so the callback finds no press in progress and
    // may change the menu.
    tracking_ = false;
    MenuItem* item = selected_;
    selected_ = nullptr;
    if (item == nullptr) return;
    // The callback may remove this menu (a window closing itself).
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    // This may destroy the menu, so no member may be used after it.
    release();
}

void Menu::onTouchCancelled(Touch*, Event*)
{
    if (!tracking_) return;
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

void Menu::onExit()
{
    // Its release will not reach a menu that has left the scene.
    onTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // A later move would otherwise call unselected() on an item that may be freed. tracking_ stays
    // set, so the same finger can still press another item.
    if (child == selected_) selected_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup)
{
    selected_ = nullptr;
    Layer::removeAllChildren(cleanup);
}

void Menu::alignItemsVertically(float padding)
{
    const auto& items = getChildren();
    // Starting at -padding cancels the one counted after the last item. Heights 40 and 20 with
    // padding 5 give 65, so top is 32.5 and the items go to y 12.5 and -22.5. Hidden children take
    // up room too.
    float height = -padding;
    for (const Node* n : items) height += n->getContentSize().height * n->getScaleY() + padding;
    float top = height * 0.5f;
    for (Node* n : items) {
        const float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(0.f, top - h * 0.5f);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding)
{
    const auto& items = getChildren();
    // Widths 30 and 50 with padding 10 give 90, so left starts at -45 and the items go to x -30
    // and 20.
    float width = -padding;
    for (const Node* n : items) width += n->getContentSize().width * n->getScaleX() + padding;
    float left = -width * 0.5f;
    for (Node* n : items) {
        const float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(left + w * 0.5f, 0.f);
        left += w + padding;
    }
}

} // namespace engine
