#pragma once

#include "screens/ModalLayer.h"

class PauseDelegate;

namespace engine {
class MenuItem;
}

// The window shown while a stage is paused: the play screen dimmed, a frame
// holding three buttons (back to the game, to the title, more apps) and, when
// ads are shown, a header strip faded in at the top with the icon ad asked
// for. The first two buttons tell the delegate and close the window; more
// apps opens the app promotion and leaves it open.
class PauseLayer : public ModalLayer {
public:
    // Children, z-order and tag alike: the backdrop, the frame and the header
    // on the window, the menu on the frame. Buttons are tagged by menu order.
    enum Tag : int { kTagBackdrop = 1, kTagFrame = 2, kTagMenu = 3, kTagHeader = 4 };
    enum ButtonTag : int { kButtonGame = 0, kButtonTitle = 1, kButtonMoreApps = 2 };

    static PauseLayer* createWithDelegate(PauseDelegate* delegate);
    ~PauseLayer() override;

    bool initWithDelegate(PauseDelegate* delegate);
    const char* className() const override { return "PauseLayer"; }
    void setBG();
    void setWindow();
    void setHeader();
    // Fades the header in and asks for the icon ad, when ads are shown.
    void showHeader();

    void onEnterTransitionDidFinish() override;
    // Leaving the screen hides the icon ads.
    void onExit() override;
    // Logs the touch, then claims and swallows it like every modal window.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Escape, Enter and Space press the back-to-the-game button.
    bool onKeyPressed(const engine::KeyEvent& key) override;
    // The button of `tag` (ButtonTag), or null.
    engine::MenuItem* getButton(int tag) const;

    void restartTouched();
    void titleTouched();
    void moreappsTouched();

protected:
    PauseLayer() = default;
    using ModalLayer::init;

private:
    PauseDelegate* delegate = nullptr;
};
