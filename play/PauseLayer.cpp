/*
 * Builds the pause window and turns its three buttons into calls to the delegate or the platform.
 * The layout is made once in initWithDelegate; the header is built invisible and fades in after
 * the entry transition, if ads are to be shown. The game and title buttons tell the delegate first
 * and then close the window, and the back and confirm keys take the same path by pressing the game
 * button. Icon ads are hidden whichever way the window leaves the screen.
 */
#include "play/PauseLayer.h"

#include <array>

#include "app/NativeInterface.h"
#include "common/ButtonKeys.h"
#include "common/CommonFunction.h"
#include "common/GreyTwinButton.h"
#include "common/LanguagePick.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/FadeIn.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "play/PauseDelegate.h"

namespace {

constexpr const char* kLogTag = "PauseLayer";
constexpr std::uint8_t kBackdropOpacity = 128;
// The frame's lower edge above the window's bottom.
constexpr float kFrameBottom = 65.f;
constexpr double kHeaderFadeSeconds = 0.05;
constexpr int kIconAdHide = 0;
constexpr int kIconAdHeader = 2;

struct ButtonPictures {
    const char* japanese;
    const char* english;
};
// In menu order, top to bottom (the button tags).
constexpr std::array<ButtonPictures, 3> kButtons = {{
    {"pause_game.png", "pause_game_en.png"},
    {"pause_title.png", "pause_title_en.png"},
    {"pause_moreapps.png", "pause_moreapps_en.png"},
}};

} // namespace

PauseLayer* PauseLayer::createWithDelegate(PauseDelegate* delegate)
{
    auto* layer = new PauseLayer();
    return engine::autoreleased(layer, layer->initWithDelegate(delegate));
}

PauseLayer::~PauseLayer() { delegate = nullptr; }

// A null delegate is accepted: the first two buttons then only close the window.
bool PauseLayer::initWithDelegate(PauseDelegate* aDelegate)
{
    if (!ModalLayer::init()) return false;
    delegate = aDelegate;
    setBG();
    setWindow();
    setHeader();
    return true;
}

void PauseLayer::setBG()
{
    auto* backdrop =
        engine::ColorLayer::create(engine::Color4B{0, 0, 0, kBackdropOpacity}, winSize.width, winSize.height);
    if (backdrop) addChild(backdrop, kTagBackdrop, kTagBackdrop);
}

void PauseLayer::setWindow()
{
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("pause_frame.png");
    // The menu hangs on the frame, so without the frame there are no buttons and getButton returns
    // null.
    if (!frame) return;
    const engine::Size frameSize = frame->getBoundingBox().size;
    // The position is the frame's centre: a frame 400 high gets y = 265, which leaves its lower
    // edge at 65.
    frame->setPosition(winCenter.x, frameSize.height * 0.5f + kFrameBottom);
    addChild(frame, kTagFrame, kTagFrame);

    // Must keep the order of kButtons and ButtonTag, because one index picks the picture, the
    // handler and the tag. A new button needs the same place in all three.
    const std::array<void (PauseLayer::*)(), 3> actions = {&PauseLayer::restartTouched, &PauseLayer::titleTouched,
                                                           &PauseLayer::moreappsTouched};
    std::vector<engine::MenuItem*> items;
    float spacing = 0.f;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const char* picture = LanguagePick::pick(kButtons[i].japanese, kButtons[i].english);
        // The lambda takes its own copy, as the array and the loop are long gone when a button is
        // pressed.
        auto handler = actions[i];
        engine::ImageButton* button =
            GreyTwinButton::create(picture, [this, handler](engine::MenuItem*) { (this->*handler)(); });
        if (!button) continue;
        // A quarter of the first button's height between the buttons.
        if (spacing == 0.f) spacing = button->getNormalImage()->getBoundingBox().size.height * 0.25f;
        // The tag is the index in kButtons, not the place in items, so the other buttons keep
        // their tags when one could not be made.
        button->setTag(static_cast<int>(i));
        items.push_back(button);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    if (!menu) return;
    menu->alignItemsVertically(spacing);
    // In the frame's own coordinates, hence half the frame's size and not winCenter.
    menu->setPosition(frameSize.width * 0.5f, frameSize.height * 0.5f);
    frame->addChild(menu, kTagMenu, kTagMenu);
}

void PauseLayer::setHeader()
{
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("pause_header.png");
    if (!header) return;
    // Anchored at its top middle, so a y equal to the window's height sets the strip flush with
    // the upper edge.
    header->setAnchorPoint({0.5f, 1.f});
    header->setPosition(winSize.width * 0.5f, winSize.height);
    addChild(header, kTagHeader, kTagHeader);
    // Stays at zero unless showHeader fades it in.
    header->setOpacity(0);
}

void PauseLayer::onEnterTransitionDidFinish()
{
    ModalLayer::onEnterTransitionDidFinish();
    showHeader();
}

void PauseLayer::showHeader()
{
    if (!NativeInterface::getNeedToDisplayAd()) return;
    // If the header is missing, the icon ad is not asked for either.
    auto* header = dynamic_cast<engine::Sprite*>(getChildByTag(kTagHeader));
    if (!header) return;
    // The ad is requested as the second step, once the 0.05 s fade is over.
    header->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kHeaderFadeSeconds), engine::Call::create([] { NativeInterface::showIconAd(kIconAdHeader); })}));
}

void PauseLayer::onExit()
{
    // Sent without checking whether an ad was ever asked for.
    NativeInterface::showIconAd(kIconAdHide);
    ModalLayer::onExit();
}

bool PauseLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "PauseLayer::%s", "onTouchBegan");
    return ModalLayer::onTouchBegan(touch, event);
}

bool PauseLayer::onKeyPressed(const engine::KeyEvent& key)
{
    // The button closes the window at once, freeing it: nothing of it is
    // touched after the press. Every key is kept, as ModalLayer keeps them.
    if (ButtonKeys::isBack(key) || ButtonKeys::isConfirm(key)) ButtonKeys::press(getButton(kButtonGame));
    return true;
}

// Walks from the window to the frame to the menu, and gives null as soon as one of them is
// missing.
engine::MenuItem* PauseLayer::getButton(int tag) const
{
    const engine::Node* frame = getChildByTag(kTagFrame);
    const engine::Node* menu = frame ? frame->getChildByTag(kTagMenu) : nullptr;
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

void PauseLayer::restartTouched()
{
    // The delegate comes first because closing can free this window, after which the member could
    // no longer be read. titleTouched keeps the same order.
    if (delegate) delegate->restartTouched();
    menuCloseCallBack();
}

void PauseLayer::titleTouched()
{
    if (delegate) delegate->titleTouched();
    menuCloseCallBack();
}

void PauseLayer::moreappsTouched()
{
    // The delegate is not told about this button.
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    NativeInterface::showAppliPromotion();
}
