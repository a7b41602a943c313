/*
 * Builds a playable stage in a fixed order: the stage is looked up, the colour counts are set, the
 * goal miniature is added, then the board and the input layer. The order matters because the board
 * calls back into getCubesCount() while it is being created, so the counts have to be complete by
 * then. Play is marked as started once the entering transition is over, and the board reports a
 * formed goal through endGame().
 */
#include "play/TrialScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/InputLayer.h"
#include "puzzle/GameLayer.h"
#include "puzzle/GoalLayer.h"
#include "puzzle/StageList.h"
#include "puzzle/rules/Deal.h"

namespace {

constexpr const char* kLogTag = "trial";
constexpr int kClearedSpriteTag = 7;
constexpr float kShortWindowHeight = 480.f;
constexpr float kTopMargin = 5.f;

} // namespace

engine::Scene* TrialScene::createScene(_GameMode mode, int stageId)
{
    engine::Scene* scene = engine::Scene::create();
    TrialScene* layer = create(mode, stageId);
    // Without a layer the bare scene is returned, so a caller gets null only when the scene itself
    // could not be made.
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, kSceneTag);
    return scene;
}

TrialScene* TrialScene::create(_GameMode mode, int stageId)
{
    auto* layer = new TrialScene();
    return engine::autoreleased(layer, layer->init(mode, stageId));
}

bool TrialScene::init(_GameMode mode, int aStageId)
{
    if (!Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    gameMode = mode;
    stageId = aStageId;
    initStageData();
    const bool easy = gameMode == GameModeEasy;
    // Easy starts from zero because setGoal() adds up the goal's own cubes; for the other modes
    // these counts are final.
    cubesCount.fill(easy ? 0 : rules::kCubesPerColour);
    setGoal();
    setLayers();
    return true;
}

void TrialScene::initStageData()
{
    // A fresh catalogue of the mode being tried, whatever was open before.
    StageList::destroyInstance();
    StageList::initInstance(gameMode);
    StageList* list = StageList::getInstance();
    // Numbers are asked for only in hard mode, once the stage itself is found. If either step
    // fails, stageData keeps its defaults and init() goes on with them.
    const bool selected = list->initStage(stageId) && (gameMode != GameModeHard || list->initNumbers(stageId));
    if (!selected) {
        engine::logPrint(engine::LogPriority::Error, kLogTag, "mode %d has no stage %d (%d stages)", gameMode,
                         stageId, list->getStagesCount());
        return;
    }
    stageData = list->getStage(stageId);
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "%d-%dth stage: (%d, %d)", gameMode, stageId,
                     stageData.width, stageData.height);
}

void TrialScene::setGoal()
{
    GoalLayer* goal = GoalLayer::create(stageData);
    if (!goal) return;
    // The miniature hangs from just below the window's top edge, smaller on
    // short windows so that it clears the board.
    const bool shortWindow = winSize.height <= kShortWindowHeight;
    goal->setPosition({winCenter.x, winSize.height - kTopMargin});
    goal->setAnchorPoint({0.f, 0.f});
    goal->setScale(shortWindow ? 0.35f : 0.5f);
    addChild(goal, kTagGoalLayer, kTagGoalLayer);
    if (gameMode != GameModeEasy) return;
    for (int colour = 1; colour <= kColorCount; ++colour)
        cubesCount[static_cast<std::size_t>(colour - 1)] += goal->getCubesCount(colour);
}

void TrialScene::setLayers()
{
    if (GameLayer* board = GameLayer::create(gameMode, stageData, this))
        addChild(board, kTagGameLayer, kTagGameLayer);
    if (InputLayer* input = InputLayer::create()) {
        input->setDelegate(this);
        addChild(input, kTagInputLayer, kTagInputLayer);
    }
}

void TrialScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    startGame();
}

int TrialScene::getCubesCount(int color)
{
    // Colours count from 1 and the array from 0, so colour 1 is read from slot 0.
    if (color < 1 || color > kColorCount) return 0;
    return cubesCount[static_cast<std::size_t>(color - 1)];
}

void TrialScene::endGame()
{
    // Repeated calls change nothing, so the clearing is logged once.
    if (isGameOver) return;
    isGameOver = true;
    engine::logPrint(engine::LogPriority::Info, kLogTag, "stage %d-%d cleared", gameMode, stageId);
}

void TrialScene::startGame() { isGameStart = true; }

GameLayer* TrialScene::getGameLayer() { return dynamic_cast<GameLayer*>(getChildByTag(kTagGameLayer)); }

engine::Node* TrialScene::getClearedSprite() { return getChildByTag(kClearedSpriteTag); }
