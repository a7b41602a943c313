#include "app/GameApplication.h"

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "play/GameScene.h"
#include "puzzle/DealSeed.h"
#include "puzzle/GameLayer.h"
#include "puzzle/StageList.h"
#include "screens/TitleScene.h"

namespace {

constexpr const char* kLogTag = "main";
constexpr const char* kWindowTitle = "Orvex Game";
constexpr double kFrameInterval = 1.0 / 60.0;
// The play screen's wrapper scene holds its play layer under this tag.
constexpr int kPlayLayerTag = GameScene::kSceneTag;

constexpr std::array<const char*, 4> kSoundFiles = {
    "SE_Enter.wav", "SE_Slide_On.wav", "SE_Slide_Off.wav", "SE_Success.wav"};
constexpr const char* kPreloadSoundsKey = "preload sounds";
constexpr std::array<const char*, 1> kSpriteSheets = {"main_gameimage.plist"};

// Portrait (width < height) is 320 x 480 points; a square frame counts as
// landscape, 480 x 320. Pictures are drawn for twice that many pixels.
struct DesignChoice {
    engine::Size size;
    float contentScale;
};

std::vector<std::string> searchPaths() { return {"data", "fonts", "images", "sounds"}; }

DesignChoice chooseDesign(engine::Size frame)
{
    const bool portrait = frame.width < frame.height;
    const engine::Size design = portrait ? engine::Size(320.f, 480.f) : engine::Size(480.f, 320.f);
    const float scale = (portrait ? 960.f : 640.f) / design.height;
    return {design, scale};
}

// The play screen of a stage, its mode's catalogue opened first as the stage
// select opens it.
engine::Scene* stageScene(_GameMode mode, int stage)
{
    StageList::destroyInstance();
    StageList::initInstance(mode);
    return GameScene::createScene(mode, stage);
}

// The play screen asked for with --play MODE STAGE, if any.
engine::Scene* requestedStageScene()
{
    const engine::LaunchOptions& options = *engine::LaunchOptions::getInstance();
    if (!options.playMode && !options.playStage) return nullptr;
    const int mode = options.playMode.value_or(GameModeEasy);
    if (mode < GameModeEasy || mode > GameModeHard) {
        engine::logPrint(engine::LogPriority::Error, kLogTag, "--play: no mode %d (0 easy, 1 normal, 2 hard)", mode);
        return nullptr;
    }
    return stageScene(static_cast<_GameMode>(mode), options.playStage.value_or(1));
}

// The sounds are first wanted at a press, never in the first frame: opening
// the sound device (and loading its mixer) and the effects waits until the
// first frame has been drawn, so that the window shows the title sooner.
void preloadSoundsAfterTheFirstFrame()
{
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->schedule(
        [director](float) {
            if (director->getDrawnFrames() == 0) return;
            director->getScheduler()->unschedule(kPreloadSoundsKey, nullptr);
            for (const char* sound : kSoundFiles) engine::AudioEngine::getInstance()->preloadEffect(sound);
        },
        nullptr, kPreloadSoundsKey, 0.0);
}

engine::Scene* firstScene()
{
    if (engine::Scene* stage = requestedStageScene()) return stage;
    // The launch: the title, told that the app is starting up.
    return TitleScene::sceneWithStartingUp(true);
}

} // namespace

GameApplication::GameApplication()
{
    // The first screen's pictures decode on threads of their own while the
    // platform makes its window and renderer (which takes a while), found
    // where the launch will look for them.
    engine::FileSystem files;
    files.setRoot(engine::FileSystem::getInstance()->getRoot());
    files.setSearchPaths(searchPaths());
    std::vector<std::string> sheets(kSpriteSheets.begin(), kSpriteSheets.end());
    if (!engine::LaunchOptions::getInstance()->playMode && !engine::LaunchOptions::getInstance()->playStage)
        sheets.push_back(std::string(TitleScene::kSheetName) + ".plist");
    engine::FrameCache::prefetchSheets(sheets, files);
}

GameApplication::~GameApplication() = default;

engine::SurfaceAttributes GameApplication::getSurfaceAttributes() const
{
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    return attributes;
}

bool GameApplication::didFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (!view) {
        view = engine::View::create(kWindowTitle);
        director->setView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);

    const DesignChoice design = chooseDesign(view->getFrameSize());
    director->setContentScaleFactor(design.contentScale);
    view->setDesignResolutionSize(design.size.width, design.size.height, engine::ResolutionPolicy::FixedWidth);
    engine::FileSystem::getInstance()->setSearchPaths(searchPaths());

    preloadSoundsAfterTheFirstFrame();
    for (const char* sheet : kSpriteSheets) engine::FrameCache::getInstance()->addFramesWithFile(sheet);

    // A fixed seed deals every board of this run, whichever screen opens it.
    DealSeed::getInstance()->setSeed(engine::LaunchOptions::getInstance()->seed);
    director->runWithScene(firstScene());
    return true;
}

void GameApplication::didEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    // Only the play screen's wrapper holds a GameScene under this tag.
    if (engine::Scene* scene = director->getRunningScene()) {
        auto* game = dynamic_cast<GameScene*>(scene->getChildByTag(kPlayLayerTag));
        if (game && game->getIsGameStart() && !game->getIsGameOver()) game->pauseGame();
    }
    director->stopAnimation();
}

void GameApplication::willEnterForeground() { engine::Director::getInstance()->startAnimation(); }
