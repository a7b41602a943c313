#pragma once

#include <vector>

#include "engine/ui/Menu.h"

namespace engine {
class Event;
class MenuItem;
class Touch;
} // namespace engine

// A menu of one page's buttons that lets the touches it claims through to the
// paging layer beneath it, so that a swipe starting on a button turns the
// page. When a page turn has begun during the touch (the layer calls
// setIsMoving), the release activates nothing.
class SelectMenu : public engine::Menu {
public:
    static SelectMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    // The engine's menu set-up, except that claimed touches are not swallowed.
    bool initWithArray(const std::vector<engine::MenuItem*>& items);
    const char* className() const override { return "SelectMenu"; }

    // A page turn began since the current touch went down.
    void setIsMoving() { isMoving = true; }
    bool getIsMoving() const { return isMoving; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    SelectMenu() = default;

private:
    bool isMoving = false;
};
