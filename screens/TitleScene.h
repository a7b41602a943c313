#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "puzzle/GameTypes.h"

namespace engine {
class MenuItem;
}

// The first screen after launch and the one every other screen returns to:
// the stretched background, the game's title, the three difficulty buttons
// (locked modes shown locked and disabled) and the row of system icons
// (sound on/off, share, ranking, more apps). The difficulty buttons come in
// one after the other once the entry transition has finished; an unlocked
// one opens the stage select of its mode.
//
// Loads "title_gameimage.plist" while it lives. A return to the title (not
// the launch) frees the stage catalogue and asks for a splash ad.
class TitleScene : public engine::Scene {
public:
    // Children, z-order and tag alike; items of the two menus by tag.
    enum Tag : int {
        kTagBackground = 1,
        kTagTitle = 3,
        kTagMainMenu = 4,
        kTagSystemMenu = 5,
        kTagEasy = 6,
        kTagNormal = 7,
        kTagHard = 8,
        kTagSound = 9,
        kTagTwitter = 10,
        kTagRanking = 12,
        kTagMoreApps = 13,
    };
    // The tag of the title inside its wrapper scene.
    static constexpr int kSceneTag = 0;
    // Its sprite sheet ("<name>.plist", see ScreenSheet).
    static constexpr const char* kSheetName = "title_gameimage";

    // A plain scene holding a new title under kSceneTag; `startingUp` is true
    // only for the first scene of the run.
    static engine::Scene* sceneWithStartingUp(bool startingUp);
    static engine::Scene* scene();
    static TitleScene* createWithStartingUp(bool startingUp);
    static TitleScene* create();
    ~TitleScene() override;

    bool initWithStartingUp(bool startingUp);
    const char* className() const override { return "TitleScene"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Adds what the screen shows of its state to the scene dump.
    void describe(engine::JsonWriter& json) const override;

    void setBG();
    void setTitle();
    void setMainMenu();
    void setSystemMenus();
    // The difficulty button of mode index 0..2, or null.
    engine::MenuItem* getMenuButton(int index) const;

    // The entrance: the difficulty buttons come in one after the other,
    // from the start (each one back to before its entrance) when played
    // again.
    void startAnimation();
    // Brings in the next difficulty button; each one starts the next.
    void showMainMenu();

    void easyTouched();
    void normalTouched();
    void hardTouched();
    void startTouched(_GameMode mode);
    void startGame(_GameMode mode);

    void soundTouched();
    void twitterTouched();
    void rankingTouched();
    void moreappsTouched();

    bool getIsStartingUp() const { return isStartingUp; }

protected:
    TitleScene();
    using engine::Scene::init;

private:
    void modeTouched(engine::MenuItem* item);
    // Wider than high: the picture and the buttons side by side.
    bool isLandscape() const;

    engine::Size winSize;
    engine::Vec2 winCenter;
    bool isStartingUp = false;
    int menuAnimationIndex = -1;
};
