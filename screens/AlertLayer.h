#pragma once

#include <string>

#include "screens/ModalLayer.h"

class AlertDelegate;

namespace engine {
class MenuItem;
}

// The game's message window: a dimmed backdrop and a frame holding a text
// and one button. It pops open as soon as it is added to a running scene;
// its button tells the delegate and removes the window. Shown once, never
// reused. Its pictures are frames of the clear screen's sheet
// ("ending_gameimage.plist"), so it is usable while that sheet is loaded.
class AlertLayer : public ModalLayer {
public:
    // Children, z-order and tag alike: on the window the backdrop and the
    // frame; on the frame the message and the button's menu.
    enum Tag : int { kTagBackdrop = 0, kTagFrame = 1, kTagMessage = 2, kTagMenu = 3 };

    static AlertLayer* create(const std::string& message, const std::string& buttonText);
    ~AlertLayer() override;

    bool init(const std::string& message, const std::string& buttonText);
    const char* className() const override { return "AlertLayer"; }
    void setParts(const std::string& message, const std::string& buttonText);
    // The opening animation: the backdrop darkens, the frame pops to full size.
    void showParts();
    // Not owned; null closes the window without telling anyone.
    void setDelegate(AlertDelegate* aDelegate) { delegate = aDelegate; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // Escape, Enter and Space press the window's button.
    bool onKeyPressed(const engine::KeyEvent& key) override;

protected:
    AlertLayer() = default;
    using ModalLayer::init;

private:
    // The one button, or null when its picture is missing.
    engine::MenuItem* getButton() const;
    void closeTouched(engine::MenuItem* item);
    void closeWindow();

    AlertDelegate* delegate = nullptr;
};
