// The board's costs in the running game, on the built assets:
//  - a drag's release: shiftCubes (data, the row's cube nodes, the overlay's
//    180 copies) and then checkGoal, on a full normal board;
//  - the goal search alone after a shift;
//  - one whole frame (touch move, update, draw-list walk) while a row slides.
// Each reports heap allocations per iteration; the aims are far under a
// microsecond per search and none per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/resources/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "play/GameScene.h"
#include "play/SlideCubeLayer.h"
#include "puzzle/DealSeed.h"
#include "puzzle/GameLayer.h"
#include "puzzle/GameLayerDelegate.h"
#include "puzzle/StageList.h"

namespace {
long g_heapAllocations = 0; // the benchmarks run on one thread
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++g_heapAllocations;
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    return block;
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Nine cubes of every colour, as normal mode deals.
class NineEach : public GameLayerDelegate {
public:
    virtual ~NineEach() = default;
    int getCubesCount(int) override { return 9; }
    void endGame() override {}
};

// A director on a 640 x 960 frame with the main sheet loaded.
void startEngine()
{
    engine::setLogToStderr(false);
    engine::FileSystem::getInstance()->setRoot(SLIDORA_BENCH_ASSETS);
    engine::FileSystem::getInstance()->setSearchPaths({"data", "fonts", "images", "sounds"});
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("bench", {640.f, 960.f});
    view->setDesignResolutionSize(320.f, 480.f, engine::ResolutionPolicy::FixedWidth);
    director->setView(view);
    director->setContentScaleFactor(2.f);
    engine::FrameCache::getInstance()->addFramesWithFile("main_gameimage.plist");
}

void stopEngine()
{
    engine::Director::destroyInstance();
    StageList::destroyInstance();
    engine::AutoreleasePool::getInstance()->drain();
    engine::FrameCache::getInstance()->clear();
    engine::AudioEngine::destroyInstance();
}

// A 3 x 3 goal that a dealt board practically never shows, so that every
// search visits all 16 placements.
_StageData unmatchedStage() { return {GameModeNormal, 0, 3, 3}; }

void BM_ShiftAndCheckGoalOnTheBoard(benchmark::State& state)
{
    startEngine();
    NineEach screen;
    DealSeed::getInstance()->setSeed(11);
    GameLayer* board = GameLayer::create(GameModeNormal, unmatchedStage(), &screen);
    board->retain();
    int i = 0;
    const long before = g_heapAllocations;
    for (auto _ : state) {
        const int line = i % 6;
        const _SlideDirection direction = i % 2 ? SlideDirectionHorizontal : SlideDirectionVertical;
        board->shiftCubes({line, line}, direction, 1 + i % 5);
        benchmark::DoNotOptimize(board->checkGoal());
        ++i;
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_heapAllocations - before), benchmark::Counter::kAvgIterations);
    board->release();
    DealSeed::getInstance()->setSeed(std::nullopt);
    stopEngine();
}
BENCHMARK(BM_ShiftAndCheckGoalOnTheBoard);

void BM_CheckGoalAfterAShift(benchmark::State& state)
{
    startEngine();
    NineEach screen;
    DealSeed::getInstance()->setSeed(12);
    GameLayer* board = GameLayer::create(GameModeNormal, unmatchedStage(), &screen);
    board->retain();
    board->shiftCubes({2, 3}, SlideDirectionHorizontal, 2);
    const long before = g_heapAllocations;
    for (auto _ : state) benchmark::DoNotOptimize(board->checkGoal());
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_heapAllocations - before), benchmark::Counter::kAvgIterations);
    board->release();
    DealSeed::getInstance()->setSeed(std::nullopt);
    stopEngine();
}
BENCHMARK(BM_CheckGoalAfterAShift);

// The play screen with a row held mid-slide, the frames warmed up.
engine::Director* startSliding(engine::Vec2 start)
{
    startEngine();
    DealSeed::getInstance()->setSeed(13);
    engine::Director* director = engine::Director::getInstance();
    // Stage 2: the help overlay of stage 1 would take the touches.
    StageList::destroyInstance();
    StageList::initInstance(GameModeNormal);
    director->runWithScene(GameScene::createScene(GameModeNormal, 2));
    director->mainLoop(kFrame);
    director->touchBegan(0, start);
    director->touchMoved(0, start + engine::Vec2(12.f, 0.f)); // the slide starts
    director->touchMoved(0, start + engine::Vec2(13.f, 0.f)); // the line follows
    for (int warm = 0; warm < 120; ++warm) director->mainLoop(kFrame);
    return director;
}

void stopSliding(engine::Director* director, engine::Vec2 start)
{
    director->touchEnded(0, start);
    DealSeed::getInstance()->setSeed(std::nullopt);
    stopEngine();
}

// Every frame the finger moves one point to and fro along the row, so the
// line moves and the frame is drawn. range(0): 1 = the touch and the frame,
// 0 = the frame alone (the line moved on the overlay directly).
void BM_FrameWhileARowSlides(benchmark::State& state)
{
    const engine::Vec2 start(100.f, 150.f);
    engine::Director* director = startSliding(start);
    const bool withTouch = state.range(0) == 1;
    auto* game = dynamic_cast<GameScene*>(director->getRunningScene()->getChildByTag(GameScene::kSceneTag));
    GameLayer* board = game ? game->getGameLayer() : nullptr;
    SlideCubeLayer* slide = board ? board->getSlideCube() : nullptr;
    if (!slide) {
        state.SkipWithError("the play screen has no board (assets missing?)");
        stopSliding(director, start);
        return;
    }
    float dx = 14.f;
    const long before = g_heapAllocations;
    for (auto _ : state) {
        if (withTouch) {
            director->touchMoved(0, start + engine::Vec2(dx, 0.f));
        } else {
            slide->setContentOffset(engine::Vec2(-slide->getViewSize().width + dx, -slide->getViewSize().height));
        }
        director->mainLoop(kFrame);
        dx = dx > 40.f ? 14.f : dx + 1.f;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_heapAllocations - before), benchmark::Counter::kAvgIterations);
    state.counters["draw cmds"] = static_cast<double>(director->getDrawList().size());
    stopSliding(director, start);
}
BENCHMARK(BM_FrameWhileARowSlides)->Arg(1)->Arg(0);

// The touch move alone: dispatch to the input layer, the board and its line.
void BM_TouchMoveWhileARowSlides(benchmark::State& state)
{
    const engine::Vec2 start(100.f, 150.f);
    engine::Director* director = startSliding(start);
    float dx = 14.f;
    const long before = g_heapAllocations;
    for (auto _ : state) {
        director->touchMoved(0, start + engine::Vec2(dx, 0.f));
        dx = dx > 40.f ? 14.f : dx + 1.f;
    }
    state.counters["allocs/move"] =
        benchmark::Counter(static_cast<double>(g_heapAllocations - before), benchmark::Counter::kAvgIterations);
    stopSliding(director, start);
}
BENCHMARK(BM_TouchMoveWhileARowSlides);

} // namespace

BENCHMARK_MAIN();
