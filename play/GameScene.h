#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "play/InputLayerDelegate.h"
#include "play/PauseDelegate.h"
#include "puzzle/GameLayerDelegate.h"
#include "puzzle/GameTypes.h"

class GameLayer;

namespace engine {
class KeyEvent;
class Menu;
class MenuItem;
class Scene;
} // namespace engine

// The play screen of one stage, shown inside a plain scene under kSceneTag.
// It selects the stage in the catalogue (opened for the mode by whoever
// opens the screen), deals the board (easy: the goal's own cubes; normal and
// hard: nine of every colour), lays out the heads-up display (home button,
// level badge and stage number, goal miniature, the help overlay on the first
// stage of easy and normal) and runs the stage: start once on screen, pause
// and resume through the pause window, back to the title, and on a match
// progress stored and, 0.75 s later, the clear screen.
class GameScene : public engine::Layer,
                  public GameLayerDelegate,
                  public InputLayerDelegate,
                  public PauseDelegate {
public:
    // Children, z-order and tag alike. Nothing is ever added under
    // kTagClearedSprite; getClearedSprite() looks it up all the same.
    enum Tag : int {
        kTagGameLayer = 1,
        kTagInputLayer = 2,
        kTagLevel = 3,
        kTagStageNumber = 4,
        kTagGoalLayer = 5,
        kTagHelpLayer = 6,
        kTagClearedSprite = 7,
        kTagPauseMenu = 9,
        kTagPauseLayer = 10,
    };
    // The tag of the play layer inside its wrapper scene.
    static constexpr int kSceneTag = 1;

    // A plain scene holding the play screen of (mode, stageId) under
    // kSceneTag; the caller shows it through a fade.
    static engine::Scene* createScene(_GameMode mode, int stageId);
    static GameScene* create(_GameMode mode, int stageId);
    ~GameScene() override;

    bool init(_GameMode mode, int stageId);
    const char* className() const override { return "GameScene"; }
    void describe(engine::JsonWriter& json) const override;
    void initStageData(int stageId);
    void setSprites();
    void setLayers();

    // Entering the stage attaches the icon ads and hides them; the end of the
    // entry transition starts play.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Escape presses the home button (the pause window). The arrow keys are
    // the board's.
    bool onKeyPressed(const engine::KeyEvent& key) override;

    bool getIsGameStart() const { return isGameStart; }
    // Opens the pause window unless it is open, and pauses the board (the
    // home button, and the app going to the background).
    void pauseGame();
    // The home button: effects paused, the button sound, the pause window,
    // the wall ad.
    void pauseTouched();
    void displayEndingScene();
    // Progress rules: the stored unlocked stage only grows; clearing stage 1
    // of the highest open mode (not hard) opens the next mode.
    void setUnlockedStage(_GameMode mode, int stage);
    bool checkModeUnlock(_GameMode mode, int stage);

    _GameMode getGameMode() const { return gameMode; }
    int getStageId() const { return stageId; }
    const _StageData& getStageData() const { return stageData; }
    bool getIsModeUnlocked() const { return isModeUnlocked; }
    bool getIsHelpShown() const { return isHelpShown; }

    // GameLayerDelegate
    int getCubesCount(int color) override;
    void endGame() override;

    // InputLayerDelegate
    void startGame() override;
    bool getIsGameOver() override { return isGameOver; }
    bool getIsRetryReady() override { return isRetryReady; }
    // Nothing in the game offers a retry; a stage is replayed from the select.
    void retryGame() override {}
    bool getIsGameCleared() override { return isGameCleared; }
    GameLayer* getGameLayer() override;
    engine::Node* getClearedSprite() override;

    // PauseDelegate
    engine::Menu* getPauseMenu() override;
    void restartTouched() override;
    void titleTouched() override;

protected:
    GameScene() = default;
    using engine::Layer::init;

private:
    float setHomeButton(float top);
    float setLevel(float top);
    void setGoal(float top);
    void homeTouched(engine::MenuItem* item);
    bool isShortWindow() const;

    _GameMode gameMode = GameModeEasy;
    int stageId = 0;
    _StageData stageData;
    std::array<int, kColorCount> cubesCount{};
    engine::Size winSize;
    engine::Vec2 winCenter;
    bool isModeUnlocked = false;
    bool isHelpShown = false;
    bool isGameStart = false;
    bool isGameOver = false;
    bool isRetryReady = false;
    bool isGameCleared = false;
};
