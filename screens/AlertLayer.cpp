/*
 * Builds a message window in its closed state, opens it with an animation once the entering
 * transition is done, and closes it from its button. setParts lays out a clear backdrop and a
 * frame scaled to nothing, and showParts later finds both by tag and animates them. A press of the
 * button runs a pulse on it, after which the delegate is told and the window is removed.
 */
#include "screens/AlertLayer.h"

#include "common/ButtonKeys.h"
#include "common/Fonts.h"
#include "common/PressPulse.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TextLabel.h"
#include "screens/AlertDelegate.h"

namespace {

constexpr float kFontSize = 18.f;
constexpr engine::Color3B kMessageColour{26, 86, 164};
// Texts keep to this share of the width of what holds them.
constexpr float kTextWidthShare = 0.95f;
// The message's top edge, as a share of the frame's height.
constexpr float kMessageTop = 0.85f;
// Out of 255, so the backdrop ends at 40% black.
constexpr std::uint8_t kBackdropOpacity = 102;
// The whole opening. The frame's three steps take shares of 0.8, 0.05 and 0.15 of it, or 0.2,
// 0.0125 and 0.0375 s, so frame and backdrop finish together.
constexpr double kOpenSeconds = 0.25;

// A label of the system font, shrunk to `maxWidth` when it is wider.
engine::TextLabel* createText(const std::string& text, engine::Color3B colour, float maxWidth)
{
    engine::TextLabel* label =
        engine::TextLabel::create(text, SYSTEM_FONT, kFontSize, {}, engine::TextAlignment::Center);
    if (!label) return nullptr;
    label->setColor(colour);
    const float width = label->getContentSize().width;
    // Only ever shrinks: a label 400 wide with a limit of 300 gets scale 0.75, while a narrower
    // one keeps its size.
    if (width > maxWidth && width > 0.f) label->setScale(maxWidth / width);
    return label;
}

} // namespace

AlertLayer* AlertLayer::create(const std::string& message, const std::string& buttonText)
{
    auto* layer = new AlertLayer();
    return engine::autoreleased(layer, layer->init(message, buttonText));
}

AlertLayer::~AlertLayer() { delegate = nullptr; }

bool AlertLayer::init(const std::string& message, const std::string& buttonText)
{
    if (!ModalLayer::init()) return false;
    setParts(message, buttonText);
    return true;
}

void AlertLayer::setParts(const std::string& message, const std::string& buttonText)
{
    if (auto* backdrop = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 0}, winSize.width, winSize.height)) {
        backdrop->setPosition(0.f, 0.f);
        addChild(backdrop, kTagBackdrop, kTagBackdrop);
    }
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("ending_frame.png");
    if (!frame) return;
    // Measured before the frame is scaled to zero below, since the bounding box follows the scale
    // and the children are placed from this size.
    const engine::Size frameSize = frame->getBoundingBox().size;
    frame->setPosition(winCenter);
    addChild(frame, kTagFrame, kTagFrame);

    if (engine::TextLabel* label = createText(message, kMessageColour, frameSize.width * kTextWidthShare)) {
        // The content size leaves out the scale, so a shrunk label's real height needs the factor:
        // 20 high at scale 0.75 is 15, putting its centre 7.5 below the top edge line.
        const float height = label->getContentSize().height * label->getScaleY();
        label->setPosition(frameSize.width * 0.5f, frameSize.height * kMessageTop - height * 0.5f);
        frame->addChild(label, kTagMessage, kTagMessage);
    }

    if (engine::Sprite* button = engine::Sprite::createWithSpriteFrameName("ending_btn_r.png")) {
        const engine::Size buttonSize = button->getBoundingBox().size;
        if (engine::TextLabel* text =
                createText(buttonText, engine::Color3B::white(), buttonSize.width * kTextWidthShare)) {
            text->setPosition(buttonSize.width * 0.5f, buttonSize.height * 0.5f);
            button->addChild(text);
        }
        auto* item = engine::ImageButton::create(button, nullptr,
                                                 [this](engine::MenuItem* pressed) { closeTouched(pressed); });
        if (engine::Menu* menu = engine::Menu::createWithItems({item})) {
            menu->setPosition(frameSize.width * 0.5f, buttonSize.height);
            frame->addChild(menu, kTagMenu, kTagMenu);
        }
    }
    // The starting point of the pop in showParts; until that runs the frame can't be seen.
    frame->setScale(0.f);
}

void AlertLayer::onEnter() { ModalLayer::onEnter(); }

void AlertLayer::onEnterTransitionDidFinish()
{
    ModalLayer::onEnterTransitionDidFinish();
    showParts();
}

void AlertLayer::showParts()
{
    if (auto* backdrop = dynamic_cast<engine::ColorLayer*>(getChildByTag(kTagBackdrop)))
        backdrop->runAction(engine::FadeTo::create(kOpenSeconds, kBackdropOpacity));
    if (auto* frame = dynamic_cast<engine::Sprite*>(getChildByTag(kTagFrame))) {
        // Grows past full size to 1.1, holds briefly and settles at 1.
        frame->runAction(engine::Sequence::create({engine::ScaleTo::create(kOpenSeconds * 0.8, 1.1f),
                                                   engine::Delay::create(kOpenSeconds * 0.05),
                                                   engine::ScaleTo::create(kOpenSeconds * 0.15, 1.f)}));
    }
}

bool AlertLayer::onKeyPressed(const engine::KeyEvent& key)
{
    // The event goes on to the base class whether or not it pressed the button, so the base
    // decides the return value.
    if (ButtonKeys::isBack(key) || ButtonKeys::isConfirm(key)) ButtonKeys::press(getButton());
    return ModalLayer::onKeyPressed(key);
}

engine::MenuItem* AlertLayer::getButton() const
{
    // Follows the tags setParts gave: frame, then menu. A missing frame passes null on to
    // onlyItem.
    const engine::Node* frame = getChildByTag(kTagFrame);
    return ButtonKeys::onlyItem(frame ? frame->getChildByTag(kTagMenu) : nullptr);
}

void AlertLayer::closeTouched(engine::MenuItem* item)
{
    // The button stays enabled and the opening is not waited for; a second
    // press before the close finds the window gone (its actions stopped).
    PressPulse::run(item, {.peakScale = 1.1f, .returnsToRest = false}, [this] { closeWindow(); });
}

void AlertLayer::closeWindow()
{
    if (delegate) delegate->alertClosedCallback();
    menuCloseCallBack();
}
