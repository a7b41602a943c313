/*
 * Shows the screen after a cleared stage: background, a frame with its buttons, and a header tied
 * to the icon ad. init builds everything with frame and header at zero opacity, and a later step
 * fades them in. That step is onEnterTransitionDidFinish when no message is due; when a mode was
 * unlocked or the last stage cleared, a message window opens first and its closing, through
 * alertClosedCallback, starts the same fades. The sprite sheet is held from constructor to
 * destructor, so pictures can be made by frame name in between.
 */
#include "screens/EndingScene.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/NativeInterface.h"
#include "common/ButtonKeys.h"
#include "common/CommonFunction.h"
#include "common/GreyTwinButton.h"
#include "common/LanguagePick.h"
#include "common/ScreenSheet.h"
#include "common/StretchedBackground.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/FadeIn.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "play/GameScene.h"
#include "puzzle/StageList.h"
#include "screens/AlertLayer.h"
#include "screens/ShareText.h"
#include "screens/TitleScene.h"

namespace {

constexpr const char* kSheet = "ending_gameimage";

// The buttons by index: their pictures and handlers, in this order.
struct ButtonKind {
    const char* frame;
    void (EndingScene::*handler)();
};
// The index is more than a position: setMenu compares it with the kButton constants, takes row and
// side from it and stores it as the button's tag, so entries must stay in the order of those
// constants.
constexpr std::array<ButtonKind, 4> kButtons = {{
    {"ending_home.png", &EndingScene::titleTouched},
    {"ending_nextstage.png", &EndingScene::nextTouched},
    {"ending_twitter.png", &EndingScene::twitterTouched},
    {"ending_moreapps.png", &EndingScene::moreappsTouched},
}};

// The frame's lower edge lies this far above the window's bottom.
constexpr float kFrameLift = 65.f;
// In heights of the clear picture, from the frame's top to the picture's centre: at 40 high the
// centre is 50 down, leaving 30 above it.
constexpr float kClearDrop = 1.25f;
// Of a button's height; the rows use 0.8 of that gap, so 40-high buttons stand 10 apart sideways
// and 8 apart in height.
constexpr float kGapShare = 0.25f;
constexpr float kRowGapShare = 0.8f;

constexpr double kSceneFade = 0.3;
constexpr double kHeaderFade = 0.1;
constexpr double kFrameFade = 0.05;
// The splash comes 0.30 to 0.39 s after the frame has faded in.
constexpr double kSplashDelay = 0.3;
constexpr double kSplashStep = 0.01;
constexpr unsigned kSplashSteps = 10;
// Stages up to this one show no splash.
constexpr int kLastStageWithoutSplash = 10;

constexpr int kIconAdHeader = 2;
constexpr int kIconAdHide = 0;
constexpr int kSplashHard = 2;
constexpr int kSplashOther = 3;

// The name of the mode that a clear of `mode` opens: normal after easy,
// hard after normal (a clear of hard opens nothing).
const char* nextModeName(_GameMode mode)
{
    if (mode == GameModeEasy) return LanguagePick::pick("ノーマル", "Normal");
    return LanguagePick::pick("ハード", "Hard");
}

} // namespace

engine::Scene* EndingScene::createScene(_GameMode mode, int stage, bool modeUnlocked)
{
    engine::Scene* wrapper = engine::Scene::create();
    if (EndingScene* ending = create(mode, stage, modeUnlocked)) wrapper->addChild(ending, 0, kSceneTag);
    return wrapper;
}

EndingScene* EndingScene::create(_GameMode mode, int stage, bool modeUnlocked)
{
    auto* ending = new EndingScene();
    return engine::autoreleased(ending, ending->init(mode, stage, modeUnlocked));
}

// Must come before init, whose sprites are looked up by frame names from this sheet; the message
// window's frame and button come from it too.
EndingScene::EndingScene() { ScreenSheet::load(kSheet); }

EndingScene::~EndingScene() { ScreenSheet::unload(kSheet); }

bool EndingScene::init(_GameMode mode, int stage, bool modeUnlocked)
{
    if (!Scene::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    gameMode = mode;
    stageId = stage;
    isModeUnlocked = modeUnlocked;
    // The last stage's number equals the count. This must be set before setMenu, which on the last
    // stage leaves out the next button and centres the home button.
    isLastStage = stageId == StageList::getInstance()->getStagesCount();
    setBG();
    setMenu();
    setHeader();
    // Escape is the home button (a message window on top takes it first).
    ButtonKeys::listen(this, [this](const engine::KeyEvent& key) {
        // Looked up on each key event rather than kept, so a frame or menu that was never made
        // just gives null.
        const engine::Node* frame = getChildByTag(kTagFrame);
        const engine::Node* menu = frame ? frame->getChildByTag(kTagMenu) : nullptr;
        return ButtonKeys::pressOnBack(
            key, menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(kButtonTitle)) : nullptr);
    });
    // One window at most; the unlock message wins.
    if (isModeUnlocked) showUnlockedAlert();
    else if (isLastStage) showAllStageAlert();
    return true;
}

void EndingScene::setBG()
{
    if (engine::Sprite* background = StretchedBackground::create())
        addChild(background, kTagBackground, kTagBackground);
}

void EndingScene::setMenu()
{
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("ending_frame.png");
    if (!frame) return;
    const engine::Size box = frame->getBoundingBox().size;
    frame->setPosition(winCenter.x, box.height * 0.5f + kFrameLift);
    addChild(frame, kTagFrame, kTagFrame);
    // Lets the frame's opacity reach its children, so the zero set at the end hides the picture
    // and buttons and one fade shows them all.
    frame->setCascadeOpacityEnabled(true);

    if (engine::Sprite* clear = engine::Sprite::createWithSpriteFrameName("ending_clear.png")) {
        clear->setPosition(box.width * 0.5f, box.height - kClearDrop * clear->getBoundingBox().size.height);
        frame->addChild(clear, kTagClear, kTagClear);
    }

    std::vector<engine::MenuItem*> buttons;
    float gap = -1.f;
    for (int i = 0; i < static_cast<int>(kButtons.size()); ++i) {
        if (i == kButtonNext && isLastStage) continue;
        const ButtonKind& kind = kButtons[static_cast<std::size_t>(i)];
        auto handler = kind.handler;
        engine::ImageButton* button =
            GreyTwinButton::create(kind.frame, [this, handler](engine::MenuItem*) { (this->*handler)(); });
        if (!button) continue;
        const engine::Size size = button->getBoundingBox().size;
        // The gap is taken once, from the first button made (the title's).
        if (gap < 0.f) gap = size.height * kGapShare;
        // Odd indices go right of the middle, even ones left, each by half a button and half a
        // gap. With buttons 100 wide and a gap of 10 the centres lie 55 either side.
        const float side = i % 2 == 1 ? 1.f : -1.f;
        // The next button is missing on the last stage, so the home button takes the middle of its
        // row.
        const bool centred = i == kButtonTitle && isLastStage;
        const float x = centred ? box.width * 0.5f : box.width * 0.5f + side * (size.width + gap) * 0.5f;
        const float row = i < kButtonTwitter ? 1.f : 0.f;
        // y runs upwards. With 40-high buttons and a gap of 10, the lower row's centre is at 20 +
        // 16 = 36 and the upper's at 60 + 24 = 84: one height plus 8 apart.
        const float y = size.height * (row + 0.5f) + (row + 2.f) * gap * kRowGapShare;
        button->setPosition(x, y);
        button->setTag(i);
        buttons.push_back(button);
    }
    engine::Menu* menu = engine::Menu::createWithItems(buttons);
    menu->setPosition(0.f, 0.f);
    frame->addChild(menu, kTagMenu, kTagMenu);
    // Frame, clear picture and buttons fade in together later.
    frame->setOpacity(0);
}

void EndingScene::setHeader()
{
    engine::Sprite* header = engine::Sprite::createWithSpriteFrameName("ending_header.png");
    if (!header) return;
    header->setAnchorPoint({0.5f, 1.f});
    header->setPosition(winSize.width * 0.5f, winSize.height);
    addChild(header, kTagHeader, kTagHeader);
    header->setOpacity(0);
}

void EndingScene::onEnter()
{
    Scene::onEnter();
    NativeInterface::attachIconAd();
}

void EndingScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    // With a message open, the fade-in waits for the window to close.
    if (isModeUnlocked || isLastStage) return;
    showHeader();
    showMenu();
}

void EndingScene::onExit()
{
    // Hides the ad on leaving, since the call at the end of the header's fade may have shown it.
    NativeInterface::showIconAd(kIconAdHide);
    Scene::onExit();
}

void EndingScene::alertClosedCallback()
{
    showHeader();
    showMenu();
}

void EndingScene::showHeader()
{
    // When no ad is wanted the header stays at zero opacity. Otherwise the ad is asked for only
    // after the header has faded in.
    if (!NativeInterface::getNeedToDisplayAd()) return;
    auto* header = dynamic_cast<engine::Sprite*>(getChildByTag(kTagHeader));
    if (!header) return;
    header->runAction(engine::Sequence::create({
        engine::FadeIn::create(kHeaderFade),
        engine::Call::create([] { NativeInterface::showIconAd(kIconAdHeader); }),
    }));
}

void EndingScene::showMenu()
{
    auto* frame = dynamic_cast<engine::Sprite*>(getChildByTag(kTagFrame));
    if (!frame) return;
    const unsigned step = static_cast<unsigned>(std::rand()) % kSplashSteps;
    const double delay = kSplashDelay + static_cast<double>(step) * kSplashStep;
    frame->runAction(engine::Sequence::create({
        engine::FadeIn::create(kFrameFade),
        engine::Delay::create(delay),
        engine::Call::create([this] {
            // Tested when the delay is over: stage 10 shows none, stage 11 is the first that does.
            if (stageId > kLastStageWithoutSplash)
                NativeInterface::showAdSplash(gameMode == GameModeHard ? kSplashHard : kSplashOther);
        }),
    }));
}

void EndingScene::showUnlockedAlert()
{
    const std::string name = nextModeName(gameMode);
    std::string text = LanguagePick::pick("%sモードが\nアンロックされました！", "Now you can play\n in %s mode!!");
    // Each language's text must hold a %s: find would otherwise return npos and replace would
    // throw. After a clear of easy the English text names Normal as the mode that can now be
    // played.
    text.replace(text.find("%s"), 2, name);
    showAlert(text.c_str());
}

void EndingScene::showAllStageAlert() { showAlert(LanguagePick::pick("最終レベルクリア！", "Complete this mode !!")); }

void EndingScene::showAlert(const char* message)
{
    AlertLayer* alert = AlertLayer::create(message, "OK");
    if (!alert) return;
    alert->setDelegate(this);
    alert->setPosition(0.f, 0.f);
    addChild(alert, kTagAlert, kTagAlert);
}

void EndingScene::titleTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kSceneFade, TitleScene::scene()));
}

void EndingScene::nextTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    // The last stage has no next button, and this guards the handler itself as well: stageId + 1
    // stays within the list.
    if (stageId >= StageList::getInstance()->getStagesCount()) return;
    engine::Director::getInstance()->replaceScene(
        engine::FadeTransition::create(kSceneFade, GameScene::createScene(gameMode, stageId + 1)));
}

void EndingScene::twitterTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    NativeInterface::launchTwitter(shareText().c_str());
}

void EndingScene::moreappsTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    NativeInterface::showAppliPromotion();
}

void EndingScene::describe(engine::JsonWriter& json) const
{
    Scene::describe(json);
    json.value("mode", static_cast<int>(gameMode));
    json.value("stage", stageId);
    json.value("modeUnlocked", isModeUnlocked);
    json.value("lastStage", isLastStage);
}
