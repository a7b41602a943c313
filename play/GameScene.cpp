/*
 * Runs one puzzle stage, from building its screen to leaving it. The mode, stage data and cube
 * counts are settled first, then the display is laid out from the top edge down, and the board and
 * input come last. Children are stored under tags and looked up again by tag when needed, so a
 * part that could not be made is simply absent. The end of the scene transition marks the game as
 * started; after that, control leaves through the pause window to the title, or through the end of
 * the game to the ending scene after a short delay.
 */
#include "play/GameScene.h"

#include <string>

#include "app/NativeInterface.h"
#include "common/ButtonKeys.h"
#include "common/CommonFunction.h"
#include "common/Fonts.h"
#include "common/PressPulse.h"
#include "common/PrivateUserDefault.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/BitmapLabel.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/Menu.h"
#include "play/HelpLayer.h"
#include "play/InputLayer.h"
#include "play/PauseLayer.h"
#include "puzzle/GameLayer.h"
#include "puzzle/GoalLayer.h"
#include "puzzle/StageList.h"
#include "puzzle/rules/Deal.h"
#include "screens/EndingScene.h"
#include "screens/TitleScene.h"

namespace {

constexpr const char* kLogTag = "play";
constexpr float kShortWindowHeight = 480.f;
// During this wait the ending is only a pending action, which titleTouched can still cancel.
constexpr double kEndingDelaySeconds = 0.75;
constexpr double kEndingFadeSeconds = 0.8;
constexpr double kTitleFadeSeconds = 0.3;

} // namespace

// If the layer cannot be made, the scene is still returned, just without it.
engine::Scene* GameScene::createScene(_GameMode mode, int stageId)
{
    engine::Scene* scene = engine::Scene::create();
    GameScene* layer = create(mode, stageId);
    if (scene && layer) scene->addChild(layer, 0, kSceneTag);
    return scene;
}

GameScene* GameScene::create(_GameMode mode, int stageId)
{
    auto* layer = new GameScene();
    // init runs before autoreleased is entered, which receives its result along with the new
    // layer.
    return engine::autoreleased(layer, layer->init(mode, stageId));
}

GameScene::~GameScene() = default;

// Fails only when the base layer does. An unknown stage or a missing picture still gives a screen,
// with less on it.
bool GameScene::init(_GameMode mode, int aStageId)
{
    if (!Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    winCenter = winSize.toVec2() * 0.5f;
    gameMode = mode;
    stageId = aStageId;
    initStageData(stageId);
    // Easy deals the goal's own cubes, counted once the goal display exists.
    cubesCount.fill(gameMode == GameModeEasy ? 0 : rules::kCubesPerColour);
    isGameStart = isGameOver = isRetryReady = isGameCleared = isModeUnlocked = false;
    // Must be set before setSprites, which reads it to decide on the help layer. Only the first
    // stage of easy and normal mode has help.
    isHelpShown = stageId == 1 && (gameMode == GameModeEasy || gameMode == GameModeNormal);
    setSprites();
    // The board deals while it is made: the counts are final by now.
    setLayers();
    setKeyboardEnabled(true);
    return true;
}

// An id below 1 returns before the stage list is asked, leaving stageData as it was.
void GameScene::initStageData(int aStageId)
{
    if (aStageId < 1) {
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "no stage %d: stages count from 1", aStageId);
        return;
    }
    StageList* list = StageList::getInstance();
    // Numbers are requested only in hard mode, and only once the stage itself has been selected.
    const bool selected = list->initStage(aStageId) && (gameMode != GameModeHard || list->initNumbers(aStageId));
    if (!selected) {
        // The screen is still built, from whatever the catalogue answers.
        engine::logPrint(engine::LogPriority::Warn, kLogTag, "mode %d has no stage %d (%d stages)", gameMode,
                         aStageId, list->getStagesCount());
    }
    stageData = list->getStage(aStageId);
    engine::logPrint(engine::LogPriority::Debug, kLogTag, "%d-%dth stage: (%d, %d)", gameMode, aStageId,
                     stageData.width, stageData.height);
}

// The limit is inclusive: a window exactly 480 high counts as short.
bool GameScene::isShortWindow() const { return winSize.height <= kShortWindowHeight; }

void GameScene::setSprites()
{
    // `top` carries the layout down from the window's top edge.
    float top = setHomeButton(winSize.height);
    top = setLevel(top);
    setGoal(top);
    if (isHelpShown) {
        if (HelpLayer* help = HelpLayer::create(gameMode, stageId)) addChild(help, kTagHelpLayer, kTagHelpLayer);
    }
}

float GameScene::setHomeButton(float top)
{
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("main_icon_home.png");
    if (!picture) return top;
    auto* item = engine::ImageButton::create(picture, nullptr,
                                             [this](engine::MenuItem* pressed) { homeTouched(pressed); });
    engine::Menu* menu = engine::Menu::createWithItems({item});
    if (!menu) return top;
    const engine::Size box = item->getBoundingBox().size;
    menu->setPosition(box.width * 0.5f + 10.f, winSize.height - (box.height * 0.5f + 20.f));
    menu->setEnabled(true);
    // One constant serves as both draw order and tag, here and for the other parts, so changing it
    // alters the stacking as well as the lookup.
    addChild(menu, kTagPauseMenu, kTagPauseMenu);
    return menu->getPositionY() - box.height * 0.5f + 10.f;
}

// Returns the badge's lower edge. In a tall window the badge is centred below top: with top 730
// and height 40 its centre is at 690 and the result is 670. In a short window it stands at the
// right with its lower edge on top, so the result equals top and the badge takes no height from
// the goal.
float GameScene::setLevel(float top)
{
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_level.png");
    if (!badge) return top;
    // Seven tenths of the badge lie left of its position, which leaves room for the number on its
    // right. In a short window, a badge 100 wide ends 65 before the window's edge.
    badge->setAnchorPoint({0.7f, 0.5f});
    const engine::Size box = badge->getBoundingBox().size;
    if (isShortWindow())
        badge->setPosition(winSize.width - box.width * 0.95f, top + box.height * 0.5f);
    else
        badge->setPosition(winCenter.x, top - box.height);
    addChild(badge, kTagLevel, kTagLevel);
    // Read after anchor, position and parent are set, because the number's place and the returned
    // edge both depend on the final box.
    const engine::Rect placed = badge->getBoundingBox();

    auto* number = engine::BitmapLabel::create(std::to_string(stageId), NUMBER_FONT, engine::TextAlignment::Left);
    if (number) {
        // Anchored at its left edge, so a longer number grows to the right and never over the
        // badge.
        number->setAnchorPoint({0.f, 0.5f});
        number->setPosition(placed.origin.x + placed.size.width + 5.f, badge->getPositionY());
        addChild(number, kTagStageNumber, kTagStageNumber);
    }
    return placed.origin.y;
}

// In easy mode this also fills the cube counts, so it has to run before the board is created. If
// no goal can be made, those counts stay 0.
void GameScene::setGoal(float top)
{
    GoalLayer* goal = GoalLayer::create(stageData);
    if (!goal) return;
    const bool shortWindow = isShortWindow();
    goal->setPosition(winCenter.x, shortWindow ? top + 10.f : top - 5.f);
    goal->setAnchorPoint({0.f, 0.f});
    goal->setScale(shortWindow ? 0.35f : 0.5f);
    addChild(goal, kTagGoalLayer, kTagGoalLayer);
    if (gameMode != GameModeEasy) return;
    // Colours count from 1 and the array from 0. The sums start from the zeros that init filled
    // in; getCubesCount uses the same shift.
    for (int colour = 1; colour <= kColorCount; ++colour)
        cubesCount[static_cast<std::size_t>(colour - 1)] += goal->getCubesCount(colour);
}

void GameScene::setLayers()
{
    if (GameLayer* board = GameLayer::create(gameMode, stageData, this))
        addChild(board, kTagGameLayer, kTagGameLayer);
    if (InputLayer* input = InputLayer::create()) {
        input->setDelegate(this);
        addChild(input, kTagInputLayer, kTagInputLayer);
    }
}

void GameScene::describe(engine::JsonWriter& json) const
{
    Layer::describe(json);
    json.value("mode", static_cast<int>(gameMode));
    json.value("stage", stageId);
    json.value("gameStart", isGameStart);
    json.value("gameOver", isGameOver);
    json.value("modeUnlocked", isModeUnlocked);
    // The board's goal, rows from the bottom as on the board: a colour digit
    // a cell (0 a wildcard), and the numbers in hard mode.
    auto* board = dynamic_cast<const GameLayer*>(getChildByTag(kTagGameLayer));
    // Without a board the mode, stage and flags are still written, and only the goal rows are left
    // out.
    if (!board) return;
    const GoalTable& goal = board->getGoalData();
    // The member pointer chooses which part of a cell is written, so colours and numbers share one
    // loop. Each value becomes one character, which holds only for 0 to 9: cells 2, 0, 3 give
    // "203".
    auto writeRows = [&](const char* key, int _CubeData::*field) {
        json.beginArray(key);
        for (int gy = 0; gy < goal.height; ++gy) {
            std::string row;
            for (int gx = 0; gx < goal.width; ++gx) row += static_cast<char>('0' + goal.at(gx, gy).*field);
            json.value({}, std::string_view(row));
        }
        json.endArray();
    };
    writeRows("goalRows", &_CubeData::color);
    if (gameMode == GameModeHard) writeRows("goalNumbers", &_CubeData::number);
}

void GameScene::onEnter()
{
    Layer::onEnter();
    NativeInterface::attachIconAd();
    NativeInterface::showIconAd(0);
}

// The start waits for the transition to end, so isGameStart is still false while the scene fades
// in.
void GameScene::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    startGame();
}

// The board takes touches from its creation; this only lets the background
// handler pause the stage.
void GameScene::startGame() { isGameStart = true; }

bool GameScene::onKeyPressed(const engine::KeyEvent& key)
{
    // The item is looked up at each press instead of being kept in a pointer that could outlive
    // it.
    return ButtonKeys::pressOnBack(key, ButtonKeys::onlyItem(getPauseMenu()));
}

void GameScene::homeTouched(engine::MenuItem* item)
{
    // A press during the pulse is not counted again (one sound, one wall ad);
    // the button stays enabled for the next pause.
    if (item->getNumberOfRunningActions() > 0) return;
    PressPulse::run(item, {.peakScale = 1.2f}, [this] { pauseTouched(); });
}

void GameScene::pauseTouched()
{
    // Effects are paused before the press sound is played; the other way round, the sound would be
    // paused with them.
    engine::AudioEngine::getInstance()->pauseAllEffects();
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    pauseGame();
    NativeInterface::showAdImobileWall();
}

void GameScene::pauseGame()
{
    // The tag lookup keeps a second call from stacking another pause window; the rest of the
    // method may run again.
    if (!getChildByTag(kTagPauseLayer)) {
        if (PauseLayer* window = PauseLayer::createWithDelegate(this)) addChild(window, kTagPauseLayer, kTagPauseLayer);
    }
    if (GameLayer* board = getGameLayer()) {
        // A drag under way is dropped: its line goes back, nothing shifts.
        board->cancelDrag();
        board->pause();
    }
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

// Undoes the board's pause from pauseGame. The drag dropped there is not restored.
void GameScene::restartTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    if (GameLayer* board = getGameLayer()) board->resume();
}

void GameScene::titleTouched()
{
    CommonFunction::myEffectPlayWithFile("SE_Enter.wav");
    // Cancels a pending move to the clear screen.
    stopAllActions();
    // Scheduled callbacks are separate from actions, so both have to be stopped before leaving.
    unscheduleAllCallbacks();
    // From here endGame returns at once, so a late call can neither unlock anything nor replace
    // the title with the ending.
    isGameOver = true;
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->replaceScene(engine::FadeTransition::create(kTitleFadeSeconds, TitleScene::scene()));
}

// Only the first call counts. Progress is recorded before the delay, so a player who leaves for
// the title during the wait keeps the unlocked stage.
void GameScene::endGame()
{
    if (isGameOver) return;
    isGameOver = true;
    setUnlockedStage(gameMode, stageId + 1);
    // The answer is kept because asking changes the stored mode: a second call for the same mode
    // would return false.
    isModeUnlocked = checkModeUnlock(gameMode, stageId);
    // The sequence runs on this layer, which is what lets stopAllActions in titleTouched cancel
    // it.
    runAction(engine::Sequence::create(
        {engine::Delay::create(kEndingDelaySeconds), engine::Call::create([this] { displayEndingScene(); })}));
}

void GameScene::displayEndingScene()
{
    engine::Scene* ending = EndingScene::createScene(gameMode, stageId, isModeUnlocked);
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(kEndingFadeSeconds, ending));
}

// The stored stage only ever rises: finishing stage 2 again with stage 9 unlocked asks for 3 and
// changes nothing.
void GameScene::setUnlockedStage(_GameMode mode, int stage)
{
    if (stage > PrivateUserDefault::getUnlockedStage(mode)) PrivateUserDefault::setUnlockedStage(mode, stage);
}

// Finishing stage 1 of the newest unlocked mode opens the next one. Hard mode opens nothing, and
// replaying an older mode fails the comparison with the stored one. Adding 1 relies on the modes
// having consecutive values in unlocking order.
bool GameScene::checkModeUnlock(_GameMode mode, int stage)
{
    const int unlockedMode = PrivateUserDefault::getUnlockedMode();
    if (stage != 1 || mode == GameModeHard || mode != unlockedMode) return false;
    PrivateUserDefault::setUnlockedMode(unlockedMode + 1);
    return true;
}

int GameScene::getCubesCount(int color)
{
    // A colour outside 1 to kColorCount, including the wildcard 0, gives 0 instead of reading past
    // the array.
    if (color < 1 || color > kColorCount) return 0;
    return cubesCount[static_cast<std::size_t>(color - 1)];
}

// Gives null when the board was not made, so callers test the result before using it.
GameLayer* GameScene::getGameLayer() { return dynamic_cast<GameLayer*>(getChildByTag(kTagGameLayer)); }

engine::Node* GameScene::getClearedSprite() { return getChildByTag(kTagClearedSprite); }

engine::Menu* GameScene::getPauseMenu() { return dynamic_cast<engine::Menu*>(getChildByTag(kTagPauseMenu)); }
