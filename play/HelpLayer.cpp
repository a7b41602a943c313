/*
 * Lays one picture over a dimmed window and takes itself away through a short fade. A touch and
 * the back or confirm keys both lead to startClosing, and each event then goes on to ModalLayer,
 * whose answer is returned. The running fade, found by its tag, is the only record that the
 * overlay is already closing.
 */
#include "play/HelpLayer.h"

#include <string>

#include "app/NativeInterface.h"
#include "common/ButtonKeys.h"
#include "common/LanguagePick.h"
#include "common/ScreenSheet.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/Sequence.h"

namespace {

constexpr std::uint8_t kBackdropOpacity = 128;
// The picture is shrunk to this share of the window's height, never grown.
constexpr float kPictureHeightShare = 0.75f;
constexpr double kCloseSeconds = 0.1;
constexpr int kClosingTag = 1;

} // namespace

// The load has to come before init, which looks up a frame of this sheet by name.
HelpLayer::HelpLayer() { ScreenSheet::load(kSheet); }

HelpLayer::~HelpLayer() { ScreenSheet::unload(kSheet); }

HelpLayer* HelpLayer::create(_GameMode mode, int stage)
{
    auto* layer = new HelpLayer();
    return engine::autoreleased(layer, layer->init(mode, stage));
}

bool HelpLayer::init(_GameMode mode, int)
{
    if (!ModalLayer::init()) return false;
    setBG();
    setHelpSprite(mode);
    return true;
}

void HelpLayer::setBG()
{
    auto* backdrop =
        engine::ColorLayer::create(engine::Color4B{0, 0, 0, kBackdropOpacity}, winSize.width, winSize.height);
    if (backdrop) addChild(backdrop, kTagBackdrop, kTagBackdrop);
}

// Every mode but easy takes the normal picture, hard included.
std::string HelpLayer::helpFrameName(_GameMode mode)
{
    const char* modeWord = mode == GameModeEasy ? "easy" : "normal";
    return std::string("help_") + modeWord + "_" + LanguagePick::frameWord() + ".png";
}

void HelpLayer::setHelpSprite(_GameMode mode)
{
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(helpFrameName(mode));
    // Without its frame the overlay still opens, as a bare backdrop that closes in the same way.
    if (!picture) return;
    picture->setPosition(winCenter);
    addChild(picture, kTagPicture, kTagPicture);
    // In a window 800 high the limit is 600: a picture 750 high is scaled by 0.8, one 500 high
    // keeps its size.
    const float limit = winSize.height * kPictureHeightShare;
    const float height = picture->getBoundingBox().size.height;
    if (height > limit) picture->setScale(limit / height);
}

void HelpLayer::onExit()
{
    NativeInterface::showIconAd(0);
    ModalLayer::onExit();
}

bool HelpLayer::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    startClosing();
    return ModalLayer::onTouchBegan(touch, event);
}

bool HelpLayer::onKeyPressed(const engine::KeyEvent& key)
{
    if (ButtonKeys::isBack(key) || ButtonKeys::isConfirm(key)) startClosing();
    return ModalLayer::onKeyPressed(key);
}

void HelpLayer::startClosing()
{
    // A touch or key during the fade is only swallowed: the overlay goes once.
    if (getActionByTag(kClosingTag)) return;
    engine::Action* closing = engine::Sequence::create(
        {engine::FadeOut::create(kCloseSeconds), engine::Call::create([this] { menuCloseCallBack(); })});
    // The check above finds the fade by this tag; untagged, a second touch would start another
    // fade and another removal.
    closing->setTag(kClosingTag);
    runAction(closing);
}
