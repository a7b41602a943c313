/*
 * Builds the title screen from its background, title picture, difficulty buttons and icon row,
 * placed by the window's shape. The difficulty buttons start out invisible; once the entry
 * transition is over, startAnimation resets them and showMainMenu brings them in, each button's
 * action calling it again for the next. A press goes through modeTouched, which finds the mode by
 * the item's tag, to startGame, which replaces the scene with the stage select. isStartingUp tells
 * the launch from a return; only a return frees StageList and asks for the splash ad.
 */
#include "screens/TitleScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/NativeInterface.h"
#include "common/ButtonKeys.h"
#include "common/CommonFunction.h"
#include "common/GreyTwinButton.h"
#include "common/PressPulse.h"
#include "common/PrivateUserDefault.h"
#include "common/ScreenSheet.h"
#include "common/StretchedBackground.h"
#include "engine/input/KeyEvent.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ToggleButton.h"
#include "puzzle/StageList.h"
#include "screens/ModeNames.h"
#include "screens/SelectScene.h"
#include "screens/ShareText.h"

namespace {

// Number in "title_btn_4.png", the one picture shared by all locked modes; pictures 1 to 3 belong
// to the unlocked ones.
constexpr int kLockedPicture = 4;

// Difficulty buttons: lowest centre 50 points up plus a lift that is smaller
// on short windows; centres 1.3 button heights apart.
constexpr float kShortWindowHeight = 480.f;
constexpr float kMenuBase = 50.f;
constexpr float kTallLift = 0.8f;
constexpr float kShortLift = 0.2f;
constexpr float kButtonPitch = 1.3f;
constexpr float kTitleHeightRatio = 0.675f;
// The icon row: 10 points from the left and top edges and between icons.
constexpr float kIconGap = 10.f;
// Landscape windows are too low for the picture above the buttons: the
// picture takes the left part, shrunk to its width, and the buttons stand in
// a column on the right, both centred a little below the middle.
constexpr float kLandscapeTitleX = 0.28f;
constexpr float kLandscapeButtonsX = 0.74f;
constexpr float kLandscapeCentreY = 0.42f;
constexpr float kLandscapeTitleShare = 0.46f;

// Scene times are in seconds. With all three modes unlocked the third button reaches its peak 3 *
// 0.15 = 0.45 s after the entrance starts, which is when the splash ad is asked for.
constexpr double kSceneFade = 0.8;
constexpr double kSplashDelay = 0.45;
constexpr int kIconAdTitle = 1;
constexpr int kSplashTitle = 1;

// Opacity a locked button has reached when the next one starts: 153 / 255 = 60 percent.
constexpr std::uint8_t kLockedHalfway = 153;

} // namespace

// The title is itself a Scene but goes in as a child of a plain one, so code holding the running
// scene finds it by kSceneTag. If the title cannot be made, the result is an empty scene, not
// null.
engine::Scene* TitleScene::sceneWithStartingUp(bool startingUp)
{
    engine::Scene* wrapper = engine::Scene::create();
    if (TitleScene* title = createWithStartingUp(startingUp)) wrapper->addChild(title, 0, kSceneTag);
    return wrapper;
}

// The short forms, this one and create(), mean a return to the title; the launch has to pass true
// itself, or it would free the catalogue and ask for a splash ad.
engine::Scene* TitleScene::scene() { return sceneWithStartingUp(false); }

TitleScene* TitleScene::createWithStartingUp(bool startingUp)
{
    auto* title = new TitleScene();
    return engine::autoreleased(title, title->initWithStartingUp(startingUp));
}

TitleScene* TitleScene::create() { return createWithStartingUp(false); }

// Loaded in the constructor because init already looks up sprite frames by name; the destructor
// pairs it with one unload per object, whatever init returned.
TitleScene::TitleScene() { ScreenSheet::load(kSheetName); }

TitleScene::~TitleScene() { ScreenSheet::unload(kSheetName); }

bool TitleScene::initWithStartingUp(bool startingUp)
{
    if (!Scene::init()) return false;
    // Set before the set... calls below: each layout step but the background, and isLandscape,
    // reads winSize.
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    isStartingUp = startingUp;
    menuAnimationIndex = -1;
    setBG();
    setTitle();
    setMainMenu();
    setSystemMenus();
    // On the desktop Escape leaves the game from here, its first screen.
    ButtonKeys::listen(this, [](const engine::KeyEvent& key) {
        // Other keys are left alone. Escape is answered with true even when isBack turns this
        // event down, but only an event isBack accepts ends the game.
        if (key.getKey() != engine::KeyCode::Escape) return false;
        if (ButtonKeys::isBack(key)) engine::Director::getInstance()->end();
        return true;
    });
    // The player is back from a mode: its catalogue is no longer needed.
    if (!isStartingUp) StageList::destroyInstance();
    return true;
}

void TitleScene::setBG()
{
    if (engine::Sprite* background = StretchedBackground::create())
        addChild(background, kTagBackground, kTagBackground);
}

void TitleScene::setTitle()
{
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_title.png");
    if (!title) return;
    if (isLandscape()) {
        const float width = title->getContentSize().width;
        // Shrinks to 46 percent of the window's width but never enlarges: a picture 640 wide in a
        // window 960 wide gets 441.6 / 640 = 0.69, one 400 wide stays at 1. The width test avoids
        // dividing by zero.
        const float fit = width > 0.f ? winSize.width * kLandscapeTitleShare / width : 1.f;
        title->setScale(std::min(1.f, fit));
        title->setPosition(winSize.width * kLandscapeTitleX, winSize.height * kLandscapeCentreY);
    } else {
        title->setPosition(winSize.width * 0.5f, winSize.height * kTitleHeightRatio);
    }
    addChild(title, kTagTitle, kTagTitle);
}

void TitleScene::setMainMenu()
{
    const int unlockedMode = PrivateUserDefault::getUnlockedMode();
    const float lift = winSize.height > kShortWindowHeight ? kTallLift : kShortLift;
    float buttonHeight = 0.f;
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < static_cast<int>(kModeNames.size()); ++i) {
        // The stored value is the highest open mode index: 0 opens only the first button, 2 opens
        // all three.
        const bool unlocked = i <= unlockedMode;
        const int pictureNumber = unlocked ? i + 1 : kLockedPicture;
        engine::Sprite* picture =
            engine::Sprite::createWithSpriteFrameName("title_btn_" + std::to_string(pictureNumber) + ".png");
        // A missing picture leaves a gap: the places and tags below come from i, not from the
        // number of items made, so the other buttons keep theirs.
        if (!picture) continue;
        // The label fades with its button.
        picture->setCascadeOpacityEnabled(true);
        if (engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(
                std::string("title_str_") + modeName(i) + ".png")) {
            const engine::Size box = picture->getBoundingBox().size;
            label->setPosition(box.width * 0.5f, box.height * 0.5f);
            picture->addChild(label);
        }
        // The first picture that loads sets the height for every row, so the spacing stays even if
        // the pictures differ in size.
        if (buttonHeight == 0.f) buttonHeight = picture->getBoundingBox().size.height;
        auto* item = engine::ImageButton::create(picture, nullptr, [this](engine::MenuItem* pressed) {
            modeTouched(pressed);
        });
        if (isLandscape()) {
            // Rows for i = 0, 1, 2 lie at +1.3, 0 and -1.3 button heights, so the middle button
            // sits exactly on the column's centre.
            const float row = static_cast<float>(1 - i) * kButtonPitch * buttonHeight;
            item->setPosition(winSize.width * kLandscapeButtonsX, winSize.height * kLandscapeCentreY + row);
        } else {
            // Ranks are 3.1, 1.8 and 0.5 from the first mode to the last. With buttons 60 high in
            // a window 568 high, the lowest centre is 50 + 48 + 30 = 128 and the highest 50 + 48 +
            // 186 = 284.
            const float rank = static_cast<float>(2 - i) * kButtonPitch + 0.5f;
            item->setPosition(winSize.width / 2.f, kMenuBase + lift * buttonHeight + rank * buttonHeight);
        }
        // Gives tags 6, 7 and 8. getMenuButton adds the index in the same way and modeTouched
        // switches on the names, so the three Tag values must stay consecutive and in mode order.
        item->setTag(kTagEasy + i);
        if (unlocked) {
            item->setScale(0.f); // pops in with the entry animation
        } else {
            item->setOpacity(0); // fades in with the entry animation
            item->setEnabled(false);
        }
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0.f, 0.f);
    addChild(menu, kTagMainMenu, kTagMainMenu);
}

void TitleScene::setSystemMenus()
{
    std::vector<engine::MenuItem*> items;
    engine::Sprite* soundOn = engine::Sprite::createWithSpriteFrameName("title_icon_sound.png");
    engine::Sprite* soundOff = GreyTwinButton::createGreySprite("title_icon_sound.png");
    engine::Size iconSize;
    // The toggle needs both pictures; without either one the row has no sound button, and
    // soundTouched then finds nothing to read.
    if (soundOn && soundOff) {
        auto* toggle = engine::ToggleButton::create([this](engine::MenuItem*) { soundTouched(); },
                                                    {engine::ImageButton::create(soundOn),
                                                     engine::ImageButton::create(soundOff)});
        toggle->setTag(kTagSound);
        // State 0 is the coloured picture, sound on, and state 1 the grey one; soundTouched relies
        // on the same order.
        toggle->setSelectedIndex(PrivateUserDefault::getSound() ? 0 : 1);
        iconSize = toggle->getBoundingBox().size;
        items.push_back(toggle);
    }
    struct Icon {
        const char* frame;
        int tag;
        void (TitleScene::*handler)();
    };
    const Icon icons[] = {
        {"title_icon_twitter.png", kTagTwitter, &TitleScene::twitterTouched},
        {"title_icon_ranking.png", kTagRanking, &TitleScene::rankingTouched},
        {"title_icon_moreapps.png", kTagMoreApps, &TitleScene::moreappsTouched},
    };
    for (const Icon& icon : icons) {
        // Copied out of the table so that the callback holds the member pointer by value; `icons`
        // is gone once this method returns, long before a press.
        auto handler = icon.handler;
        engine::ImageButton* button = GreyTwinButton::create(icon.frame, [this, handler](engine::MenuItem*) {
            (this->*handler)();
        });
        if (!button) continue;
        button->setTag(icon.tag);
        items.push_back(button);
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->alignItemsHorizontally(kIconGap);
    // The row is centred on the menu's position: its left edge and its top
    // edge lie one gap from the window's edges.
    const float count = static_cast<float>(items.size());
    // Four icons 40 points wide make a row of 50 * 4 - 10 = 190, so its centre goes to 95 + 10 =
    // 105 and its left edge to 10.
    menu->setPosition(((iconSize.width + kIconGap) * count - kIconGap) * 0.5f + kIconGap,
                      winSize.height - iconSize.height * 0.5f - kIconGap);
    addChild(menu, kTagSystemMenu, kTagSystemMenu);
}

bool TitleScene::isLandscape() const { return winSize.width > winSize.height; }

// Also null when setMainMenu skipped the button for want of its picture, so callers have to check.
engine::MenuItem* TitleScene::getMenuButton(int index) const
{
    engine::Node* menu = getChildByTag(kTagMainMenu);
    if (!menu) return nullptr;
    return dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kTagEasy + index));
}

void TitleScene::onEnter()
{
    Scene::onEnter();
    // The icon ad is asked for on every entry, the launch included, unlike the splash ad.
    NativeInterface::attachIconAd();
    NativeInterface::confirmNeedToDisplayAd();
    NativeInterface::showIconAd(kIconAdTitle);
}

void TitleScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    startAnimation();
    if (isStartingUp) return;
    runAction(engine::Sequence::create({
        engine::Delay::create(kSplashDelay),
        engine::Call::create([] { NativeInterface::showAdSplash(kSplashTitle); }),
    }));
}

void TitleScene::onExit() { Scene::onExit(); }

void TitleScene::startAnimation()
{
    // From the start, also when it is played again: every difficulty button
    // back to where its entrance begins.
    menuAnimationIndex = -1;
    for (int i = 0; i < static_cast<int>(kModeNames.size()); ++i) {
        engine::MenuItem* button = getMenuButton(i);
        if (!button) continue;
        // Stopped before the reset: a sequence still running would go on scaling or fading the
        // button and, through its Call, advance menuAnimationIndex a second time beside the new
        // run.
        button->stopAllActions();
        // Only the buttons of locked modes are disabled (setMainMenu).
        if (button->isEnabled()) button->setScale(0.f);
        else button->setOpacity(0);
    }
    showMainMenu();
}

void TitleScene::showMainMenu()
{
    // The index goes from -1 to 2 and names the button last brought in. The third button's own
    // call arrives with 2 and ends the chain here.
    if (menuAnimationIndex > 1) return;
    ++menuAnimationIndex;
    engine::MenuItem* button = getMenuButton(menuAnimationIndex);
    if (!button) {
        // The recursion is bounded, since each call has already raised the index: with no buttons
        // at all it stops at the guard above.
        showMainMenu(); // a missing button is skipped
        return;
    }
    // Placed inside the button's sequence rather than at its end, so the next entrance overlaps
    // the last part of this one.
    engine::Call* next = engine::Call::create([this] { showMainMenu(); });
    // The scale alone picks the entrance: startAnimation has put unlocked buttons at 0, while
    // locked ones were never scaled. A locked button scaled below 1 would take the pop and stay at
    // opacity 0.
    if (button->getScale() < 1.f) {
        // Unlocked: pops in; the next button starts as it reaches full size.
        button->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.15, 1.05f),
            next,
            engine::Delay::create(0.025),
            engine::ScaleTo::create(0.075, 1.f),
        }));
        return;
    }
    // Locked: fades in, told apart only by its picture and by not reacting.
    button->runAction(engine::Sequence::create({
        engine::FadeTo::create(0.25, kLockedHalfway),
        next,
        engine::FadeTo::create(0.1, 255),
    }));
}

void TitleScene::modeTouched(engine::MenuItem* item)
{
    // Chosen before the pulse starts, so an item with an unknown tag returns without being
    // animated or disabled, and the callback needs only the handler, not the item.
    void (TitleScene::*handler)() = nullptr;
    switch (item->getTag()) {
    case kTagEasy: handler = &TitleScene::easyTouched; break;
    case kTagNormal: handler = &TitleScene::normalTouched; break;
    case kTagHard: handler = &TitleScene::hardTouched; break;
    default: return;
    }
    // Disabled at once: a second press of the same button is ignored.
    PressPulse::run(item, {.peakScale = 1.1f, .disablesFirst = true}, [this, handler] { (this->*handler)(); });
}

void TitleScene::easyTouched() { startTouched(GameModeEasy); }

void TitleScene::normalTouched() { startTouched(GameModeNormal); }

void TitleScene::hardTouched() { startTouched(GameModeHard); }

void TitleScene::startTouched(_GameMode mode)
{
    // Shared by the three modes: the music is stopped first, then the enter sound is played, then
    // the scene change begins.
    CommonFunction::stopBackPlayMusic();
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    startGame(mode);
}

void TitleScene::startGame(_GameMode mode)
{
    engine::Director::getInstance()->replaceScene(
        engine::FadeTransition::create(kSceneFade, SelectScene::createScene(mode)));
}

void TitleScene::soundTouched()
{
    engine::Node* menu = getChildByTag(kTagSystemMenu);
    auto* toggle = menu ? dynamic_cast<engine::ToggleButton*>(menu->getChildByTag(kTagSound)) : nullptr;
    if (!toggle) return;
    // Reads the state the toggle shows, not the stored setting. Switching on only stores the
    // choice and starts no music here; switching off also stops the music that is playing.
    if (toggle->getSelectedIndex() == 0) {
        PrivateUserDefault::setSound(true);
    } else {
        PrivateUserDefault::setSound(false);
        CommonFunction::stopBackPlayMusic();
    }
    engine::SettingsStore::getInstance()->flush();
}

void TitleScene::twitterTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    // The temporary string lives until the end of this statement, so the pointer is valid only
    // during the call.
    NativeInterface::launchTwitter(shareText().c_str());
}

void TitleScene::rankingTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    NativeInterface::leaderBoard();
}

void TitleScene::moreappsTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    NativeInterface::showAppliPromotion();
}

void TitleScene::describe(engine::JsonWriter& json) const
{
    Scene::describe(json);
    json.value("startingUp", isStartingUp);
}
