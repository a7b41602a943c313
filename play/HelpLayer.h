#pragma once

#include "puzzle/GameTypes.h"
#include "screens/ModalLayer.h"

// The rules of a mode in one picture, over the dimmed play screen of the
// first stage of easy and normal. It blocks the screen while it is up and
// fades away at the first touch, which it keeps from the board. Its pictures
// come from a sheet of their own, loaded while an overlay exists.
class HelpLayer : public ModalLayer {
public:
    // Children, z-order and tag alike.
    enum Tag : int { kTagBackdrop = 1, kTagPicture = 2 };
    // "help_gameimage.plist" with its picture "help_gameimage.png".
    static constexpr const char* kSheet = "help_gameimage";

    // `stage` is accepted and not used.
    static HelpLayer* create(_GameMode mode, int stage);
    // Unloads the help sheet from the frame and texture caches.
    ~HelpLayer() override;

    bool init(_GameMode mode, int stage);
    const char* className() const override { return "HelpLayer"; }
    void setBG();
    void setHelpSprite(_GameMode mode);
    // The picture's frame: "help_<easy|normal>_<jp|en>.png".
    static std::string helpFrameName(_GameMode mode);

    // Leaving the screen hides the icon ads.
    void onExit() override;
    // The first touch starts the 0.1 s fade and the removal; every touch is
    // claimed and swallowed.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Escape (and Enter or Space) closes the overlay as a touch does.
    bool onKeyPressed(const engine::KeyEvent& key) override;

protected:
    // Loads the help sheet.
    HelpLayer();
    using ModalLayer::init;

private:
    // The 0.1 s fade, then the removal; once, however often it is asked for.
    void startClosing();
};
