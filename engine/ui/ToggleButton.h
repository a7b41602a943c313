#pragma once

#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

// A button that cycles through several looks (its items, MenuItems whose own
// callbacks are not used). Activation first moves to the next item, wrapping
// around, then runs the toggle's callback, which therefore reads the new
// index. Only the selected item is shown; the toggle takes its size.
class ToggleButton : public MenuItem {
public:
    static ToggleButton* create(Callback callback, const std::vector<MenuItem*>& items);
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);
    const char* className() const override { return "ToggleButton"; }

    void addItem(MenuItem* item);
    const std::vector<MenuItem*>& getItems() const { return items_; }
    // An index past the last item is refused with a log line.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;

    // Adds "index", the selected look.
    void describe(JsonWriter& json) const override;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Removing an item child also takes it out of the cycle.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

protected:
    ToggleButton() = default;

private:
    void showSelected();

    std::vector<MenuItem*> items_; // children of the toggle
    std::size_t index_ = 0;
};

} // namespace engine
