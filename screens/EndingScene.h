#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "puzzle/GameTypes.h"
#include "screens/AlertDelegate.h"

// The stage-clear screen: the background, a frame holding the clear picture
// and its buttons (title, next stage, share, more apps), and an ad header at
// the top that shows only when an ad is to be displayed. When the clear has
// just opened the next mode, or was the mode's last stage, a message window
// announces it first, and the header and the frame fade in only once the
// player has closed it. The next-stage button is absent after the last stage.
//
// Loads "ending_gameimage.plist" while it lives; the message window draws
// from it too.
class EndingScene : public engine::Scene, public AlertDelegate {
public:
    // Children, z-order and tag alike: on the scene the background, frame,
    // message window and header; on the frame its menu and the clear picture.
    enum Tag : int {
        kTagBackground = 1,
        kTagFrame = 2,
        kTagMenu = 3,
        kTagClear = 4,
        kTagAlert = 5,
        kTagHeader = 6,
    };
    // The buttons' tags in the menu.
    enum Button : int { kButtonTitle = 0, kButtonNext = 1, kButtonTwitter = 2, kButtonMoreApps = 3 };
    // The tag of the clear screen inside its wrapper scene.
    static constexpr int kSceneTag = 2;

    // A plain scene holding a new clear screen under kSceneTag.
    static engine::Scene* createScene(_GameMode mode, int stage, bool modeUnlocked);
    static EndingScene* create(_GameMode mode, int stage, bool modeUnlocked);
    ~EndingScene() override;

    bool init(_GameMode mode, int stage, bool modeUnlocked);
    const char* className() const override { return "EndingScene"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Adds what the screen shows of its state to the scene dump.
    void describe(engine::JsonWriter& json) const override;

    void setBG();
    void setMenu();
    void setHeader();
    void showHeader();
    void showMenu();
    void showUnlockedAlert();
    void showAllStageAlert();

    void titleTouched();
    void nextTouched();
    void twitterTouched();
    void moreappsTouched();

    // AlertDelegate
    void alertClosedCallback() override;

    bool getIsLastStage() const { return isLastStage; }

protected:
    EndingScene();
    using engine::Scene::init;

private:
    void showAlert(const char* message);

    engine::Size winSize;
    engine::Vec2 winCenter;
    _GameMode gameMode = GameModeEasy;
    int stageId = 0;
    bool isModeUnlocked = false;
    bool isLastStage = false;
};
