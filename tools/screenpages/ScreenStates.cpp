/*
 * Lists the game screens to be pictured, each as a file name, a caption and functions that bring
 * the screen about. Building the list only stores these functions; no progress is written and no
 * scene made until they are called. A state's `prepare` sets the stored progress, `open` makes the
 * scene from it, and `then` acts on a scene that is already running. The stage catalogue is a
 * shared instance, so states drop or reopen it themselves and don't depend on what ran before.
 */
#include "tools/screenpages/ScreenStates.h"

#include <utility>

#include "common/PrivateUserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/GameScene.h"
#include "puzzle/StageList.h"
#include "screens/EndingScene.h"
#include "screens/SelectScene.h"
#include "screens/TitleScene.h"

namespace screenpages {

namespace {

// Progress as a player who has come this far: unlocked mode and the unlocked
// stage of easy. Every state starts from a fresh store.
std::function<void()> progress(int unlockedMode, int easyStage)
{
    // Captured by value, since the function runs long after progress() has returned.
    return [unlockedMode, easyStage] {
        PrivateUserDefault::setUnlockedMode(unlockedMode);
        PrivateUserDefault::setUnlockedStage(GameModeEasy, easyStage);
    };
}

// The catalogue of `mode` opened as the stage select opens it.
void openCatalogue(_GameMode mode)
{
    // The old instance goes first, so that a catalogue left by another state, perhaps of another
    // mode, isn't kept.
    StageList::destroyInstance();
    StageList::initInstance(mode);
}

GameScene* runningGame()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null when no scene runs, when it has no child with the game's tag, or when that child isn't
    // a GameScene.
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kSceneTag)) : nullptr;
}

} // namespace

std::vector<ScreenState> gameScreenStates()
{
    std::vector<ScreenState> states;
    const auto add = [&states](std::string file, std::string caption, std::function<void()> prepare,
                               std::function<engine::Scene*()> open) -> ScreenState& {
        ScreenState state;
        state.file = std::move(file);
        state.caption = std::move(caption);
        state.prepare = std::move(prepare);
        state.open = std::move(open);
        // The reference points into the vector, so it holds only until the next add(), which may
        // move the elements.
        return states.emplace_back(std::move(state));
    };
    add("01_title_fresh", "title, first run", progress(0, 1), [] { return TitleScene::sceneWithStartingUp(true); });
    add("02_title_open", "title, every mode open", progress(2, 1), [] { return TitleScene::scene(); });
    add("03_select_page0", "stage select, page 0", progress(0, 1), [] {
        // Only drops the catalogue; unlike the play and clear states, none is opened here before
        // the scene is created.
        StageList::destroyInstance();
        return SelectScene::createScene(GameModeEasy);
    });
    add("04_select_page1", "stage select, page 1 (stage 21 open)", progress(0, 21), [] {
        StageList::destroyInstance();
        return SelectScene::createScene(GameModeEasy);
    });
    add("05_play_help", "play, easy 1 with its help", progress(0, 1), [] {
        openCatalogue(GameModeEasy);
        return GameScene::createScene(GameModeEasy, 1);
    });
    ScreenState& pause = add("06_play_pause", "play, normal 12 paused", progress(1, 1), [] {
        openCatalogue(GameModeNormal);
        return GameScene::createScene(GameModeNormal, 12);
    });
    // Pausing can't be part of `open`, because runningGame() finds the game only once its scene is
    // the running one. `pause` must be filled in before the next add().
    pause.then = [] {
        if (GameScene* game = runningGame()) game->pauseGame();
    };
    pause.thenSettle = 1.0;
    // The progress is that of a player who has just cleared easy 1: stage 2 is open and so is mode
    // 1. The `true` passed to the scene goes with the unlock named in the caption.
    add("07_clear_alert", "clear, easy 1: normal unlocked", progress(1, 2), [] {
        openCatalogue(GameModeEasy);
        return EndingScene::createScene(GameModeEasy, 1, true);
    });
    // Stage 13 is open as the one after the cleared 12, and no new mode is unlocked.
    add("08_clear", "clear, easy 12", progress(0, 13), [] {
        openCatalogue(GameModeEasy);
        return EndingScene::createScene(GameModeEasy, 12, false);
    });
    return states;
}

} // namespace screenpages
