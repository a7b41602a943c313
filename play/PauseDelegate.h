#pragma once

namespace engine {
class Menu;
}

// What the pause window asks of the screen it pauses. The play screen
// implements it; the window keeps a plain pointer and never owns it.
class PauseDelegate {
public:
    // The screen's menu holding its home button (the window does not ask).
    virtual engine::Menu* getPauseMenu() = 0;
    // The player chose to return to the game; the window closes right after.
    virtual void restartTouched() {}
    // The player chose to go back to the title; the window closes right after.
    virtual void titleTouched() {}

protected:
    ~PauseDelegate() = default;
};
