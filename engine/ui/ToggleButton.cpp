/*
 * Cycles through a list of child items of which the selected one is visible. The items vector and
 * the index are the shared state: adding, selecting and removing change them and then call
 * showSelected, which sets visibility, positions and the toggle's own size. Press and enabled
 * states are passed on to the items so that the visible look follows the button.
 */
#include "engine/ui/ToggleButton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/JsonWriter.h"

namespace engine {

ToggleButton* ToggleButton::create(Callback callback, const std::vector<MenuItem*>& items)
{
    auto* toggle = new ToggleButton();
    return autoreleased(toggle, toggle->initWithItems(std::move(callback), items));
}

bool ToggleButton::initWithItems(Callback callback, const std::vector<MenuItem*>& items)
{
    if (!initWithCallback(std::move(callback))) return false;
    for (MenuItem* item : items) addItem(item);
    return true;
}

void ToggleButton::addItem(MenuItem* item)
{
    if (item == nullptr) {
        ENGINE_LOG_ERROR("ToggleButton: a null item is not added");
        return;
    }
    items_.push_back(item);
    addChild(item);
    showSelected();
}

MenuItem* ToggleButton::getSelectedItem() const
{
    return index_ < items_.size() ? items_[index_] : nullptr;
}

void ToggleButton::setSelectedIndex(std::size_t index)
{
    if (index >= items_.size()) {
        ENGINE_LOG_ERROR("ToggleButton: index %zu is past its %zu items; kept at %zu", index,
                         items_.size(), index_);
        return;
    }
    index_ = index;
    showSelected();
}

void ToggleButton::showSelected()
{
    MenuItem* current = getSelectedItem();
    // The size is taken from the current item before the placing, because the items are put at its
    // middle: an 80 by 40 item sits at (40, 20). Without items the size is zero.
    setContentSize(current ? current->getContentSize() : Size());
    const Size size = getContentSize();
    for (MenuItem* item : items_) {
        item->setVisible(item == current);
        item->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void ToggleButton::describe(JsonWriter& json) const
{
    MenuItem::describe(json);
    json.value("index", static_cast<int>(index_));
}

// The step wraps by the remainder, so with three items index 2 goes on to 0. When disabled,
// neither the index moves nor the callback runs.
void ToggleButton::activate()
{
    // The index moves first so that the callback reads the new look.
    if (isEnabled() && !items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void ToggleButton::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void ToggleButton::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void ToggleButton::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

void ToggleButton::removeChild(Node* child, bool cleanup)
{
    const auto it = std::find(items_.begin(), items_.end(), child);
    if (it != items_.end()) {
        const auto removed = static_cast<std::size_t>(it - items_.begin());
        items_.erase(it);
        // The index follows its item when an earlier one goes: with three items and index 2,
        // removing the first gives 1. Removing the selected item passes the selection to the one
        // after it, or to the new last item if there is none.
        if (index_ > removed || index_ >= items_.size()) index_ = index_ > 0 ? index_ - 1 : 0;
    }
    MenuItem::removeChild(child, cleanup);
    showSelected();
}

void ToggleButton::removeAllChildren(bool cleanup)
{
    // The list is emptied before the children go, so it holds no pointers to items that may be
    // destroyed.
    items_.clear();
    index_ = 0;
    MenuItem::removeAllChildren(cleanup);
    setContentSize(Size());
}

} // namespace engine
