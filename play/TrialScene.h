#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "play/InputLayerDelegate.h"
#include "puzzle/GameLayerDelegate.h"
#include "puzzle/GameTypes.h"

class GameLayer;

namespace engine {
class Scene;
}

// A plain play screen for trying a stage: the board, the input layer and the
// goal miniature, dealt as the play screen deals (easy: the goal's own cubes;
// normal and hard: nine of every colour). Clearing the stage dims the board
// and ends play; no progress is stored. The runner opens it with
// --play MODE STAGE.
class TrialScene : public engine::Layer, public GameLayerDelegate, public InputLayerDelegate {
public:
    // Children, z-order and tag alike (as on the play screen).
    enum Tag : int { kTagGameLayer = 1, kTagInputLayer = 2, kTagGoalLayer = 5 };
    // The tag of this layer inside its wrapper scene.
    static constexpr int kSceneTag = 1;

    // A plain scene holding the trial layer under kSceneTag.
    static engine::Scene* createScene(_GameMode mode, int stageId);
    static TrialScene* create(_GameMode mode, int stageId);

    bool init(_GameMode mode, int stageId);
    const char* className() const override { return "TrialScene"; }
    void onEnterTransitionDidFinish() override;

    // GameLayerDelegate
    int getCubesCount(int color) override;
    void endGame() override;

    // InputLayerDelegate
    void startGame() override;
    bool getIsGameOver() override { return isGameOver; }
    bool getIsRetryReady() override { return false; }
    void retryGame() override {}
    bool getIsGameCleared() override { return false; }
    GameLayer* getGameLayer() override;
    engine::Node* getClearedSprite() override;

    bool getIsGameStart() const { return isGameStart; }
    const _StageData& getStageData() const { return stageData; }

protected:
    TrialScene() = default;
    using engine::Layer::init;

private:
    void initStageData();
    void setGoal();
    void setLayers();

    _GameMode gameMode = GameModeEasy;
    int stageId = 0;
    _StageData stageData;
    std::array<int, kColorCount> cubesCount{};
    engine::Size winSize;
    engine::Vec2 winCenter;
    bool isGameStart = false;
    bool isGameOver = false;
};
