// Frame benchmark (bench/frame/run.sh runs it in a virtual display):
//   bench_frame [FRAMES [SCREEN...]]
// First a scene of plain sprites: the engine's own work per frame and its
// frame against a plain SDL loop drawing the same quads. Then the game's six
// screens in SDL's software renderer offscreen at 640 x 960, FRAMES frames
// of each kind (default 3000): the game's whole frame against a hand-written
// SDL loop drawing the same picture, the game's partial frame against its
// whole one, and the whole process's heap allocations per frame. Then the
// goal search over many shifted boards, and, when there is a display, the
// allocations of each screen in a window (with the renderer the game picks
// there), a sliding row's window frame with each of SDL's renderers, and the
// launch time to the first frame against a bare SDL program drawing with the
// same kind of renderer. Exits 1, naming it, when a screen or the launch
// misses its goal. Screen names after FRAMES measure only those screens.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/View.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/Sequence.h"
#include "bench/frame/GoalSearchTiming.h"
#include "bench/frame/ScreenTiming.h"
#include "bench/frame/StartupTiming.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScreenLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

constexpr int kSprites = 250;
constexpr int kVisible = 80;
constexpr int kMoving = 24;
constexpr double kStep = 1.0 / 60.0;

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// A 4 x 4 grid of 44-pixel frames (a cube sheet) in one generated texture.
void addFrames()
{
    std::vector<std::uint8_t> px(256 * 256 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(i / 4 % 256);
        px[i + 1] = static_cast<std::uint8_t>(i / 1024 % 256);
        px[i + 2] = 180;
        px[i + 3] = 255;
    }
    Texture* texture = Texture::createWithPixels(px.data(), 256, 256, "bench");
    for (int i = 0; i < 16; ++i) {
        const Rect r(static_cast<float>(i % 4 * 64), static_cast<float>(i / 4 * 64), 44, 44);
        FrameCache::getInstance()->addFrame("cube_" + std::to_string(i), SpriteFrame::create(texture, r));
    }
}

// The play screen's shape: a board of cubes, most of them hidden (the slide
// overlay's spare lines), some moving.
Scene* buildScene()
{
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName("cube_" + std::to_string(i % 16));
        const float x = 20.f + static_cast<float>(i % 10) * 30.f;
        const float y = 20.f + static_cast<float>(i / 10 % 14) * 30.f;
        s->setPosition(x, y);
        s->setVisible(i < kVisible);
        if (i < kMoving) {
            s->runAction(RepeatForever::create(
                Sequence::create({MoveTo::create(0.5, Vec2(x + 15.f, y)), MoveTo::create(0.5, Vec2(x, y))})));
        }
        scene->addChild(s, i % 3, i);
    }
    return scene;
}

struct Figures {
    double microsPerFrame = 0;
    double allocationsPerFrame = 0;
};

Figures measureEngineFrames(Director& d, int frames)
{
    const std::uint64_t alloc0 = allocation_counter::count();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) d.mainLoop(kStep);
    return {microsSince(t0) / frames, static_cast<double>(allocation_counter::count() - alloc0) / frames};
}

// The same quads straight through SDL, with no engine in between: the same
// whole-pixel rectangles the renderer draws (fractional ones would cover
// other pixels, and the comparison would be of pixel work, not of the engine).
double measurePlainSdl(SdlRenderer& r, const DrawList& list, int frames)
{
    SDL_Renderer* sdl = r.getSdlRenderer();
    const float scale = r.getViewScale();
    const float height = static_cast<float>(r.getFrameHeight());
    const auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const DrawCommand& c : list.commands()) {
            if (c.kind != DrawCommand::Kind::Quad) continue;
            SDL_Texture* tex = r.textureFor(*c.texture);
            SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(tex, c.color.a);
            const SDL_Rect src{static_cast<int>(c.source.origin.x), static_cast<int>(c.source.origin.y),
                               static_cast<int>(c.source.size.width), static_cast<int>(c.source.size.height)};
            const int x0 = static_cast<int>(std::round(c.target.minX() * scale));
            const int y0 = static_cast<int>(std::round(height - c.target.maxY() * scale));
            const SDL_Rect dst{x0, y0, static_cast<int>(std::round(c.target.maxX() * scale)) - x0,
                               static_cast<int>(std::round(height - c.target.minY() * scale)) - y0};
            SDL_RenderCopy(sdl, tex, &src, &dst);
        }
        SDL_RenderPresent(sdl);
    }
    return microsSince(t0) / frames;
}

// The plain-sprite scene; false when it cannot be drawn.
bool toyScene(int frames)
{
    Director& d = *Director::getInstance();
    View* view = View::create("bench", Size(640, 960));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    d.setView(view);
    d.setContentScaleFactor(2.f);
    addFrames();
    d.runWithScene(buildScene());

    // Engine side: update, tree walk and draw list, no pixels.
    for (int i = 0; i < 120; ++i) d.mainLoop(kStep); // warm up: lists reach their size
    const Figures engineSide = measureEngineFrames(d, frames);
    const std::size_t commands = d.getDrawList().size();

    // Whole frame: the same plus drawing into an offscreen frame.
    auto renderer = SdlRenderer::offscreen(640, 960);
    if (!renderer) {
        std::fprintf(stderr, "bench_frame: no offscreen renderer\n");
        return false;
    }
    d.setRenderer(renderer.get());
    for (int i = 0; i < 60; ++i) d.mainLoop(kStep);
    // Alternate short batches of both loops so that drift of the machine
    // (clock, caches, other load) hits both alike.
    constexpr int kBatch = 50;
    Figures whole;
    double plain = 0;
    const int batches = std::max(1, frames / kBatch);
    for (int b = 0; b < batches; ++b) {
        const Figures f = measureEngineFrames(d, kBatch);
        whole.microsPerFrame += f.microsPerFrame / batches;
        whole.allocationsPerFrame += f.allocationsPerFrame / batches;
        plain += measurePlainSdl(*renderer, d.getDrawList(), kBatch) / batches;
    }

    std::printf("frame bench: %d sprites, %zu drawn, %d moving, %d frames\n", kSprites, commands, kMoving, frames);
    std::printf("  engine side (update + walk + draw list): %8.2f us/frame   (goal < 50 us)\n",
                engineSide.microsPerFrame);
    std::printf("  heap allocations per steady frame:       %8.2f            (goal 0)\n",
                engineSide.allocationsPerFrame);
    std::printf("  whole frame through the engine:          %8.2f us/frame\n", whole.microsPerFrame);
    std::printf("  plain SDL loop, same quads:              %8.2f us/frame\n", plain);
    std::printf("  ratio engine / plain:                    %8.3f            (goal <= 1.05)\n",
                whole.microsPerFrame / plain);
    std::printf("  allocations per whole frame:             %8.2f\n", whole.allocationsPerFrame);

    d.setRenderer(nullptr);
    Director::destroyInstance();
    FrameCache::getInstance()->clear();
    AutoreleasePool::getInstance()->drain();
    return true;
}

} // namespace

// --- the game's screens -------------------------------------------------------

namespace {

constexpr double kRatioGoal = 1.05;
constexpr double kPartialGoal = 0.5;
constexpr int kWindowFrames = 300;
constexpr int kLaunches = 10;
// The pause before each launch, for the X server to finish with the last.
constexpr double kLaunchSettle = 0.25;
constexpr double kStartupGoal = 1.1;

// The engine as the game's launch sets it up, on the built asset tree, with
// a settings file of the run's own and no sound device.
bool setUpGame(const std::string& settings)
{
    FileSystem::getInstance()->setRoot(SLIDORA_BENCH_ASSETS);
    FileSystem::getInstance()->setSearchPaths({"data", "fonts", "images", "sounds"});
    SettingsStore::getInstance()->setPath(settings);
    AudioEngine::getInstance()->selectBackend(AudioEngine::Backend::Silent);
    Director& d = *Director::getInstance();
    View* view = View::create("bench", Size(640, 960));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    d.setView(view);
    d.setContentScaleFactor(2.f);
    return FrameCache::getInstance()->addFramesWithFile("main_gameimage.plist");
}

// Allocations named by the library that made them: the game's own code
// (this program), SDL, and the system's libraries below.
void printCallers(const std::vector<allocation_counter::Caller>& callers)
{
    for (const allocation_counter::Caller& c : callers) {
        const std::string lib = c.library.substr(c.library.find_last_of('/') + 1);
        std::printf("    %5d by %s%s%s\n", c.allocations, lib.c_str(), c.symbol.empty() ? "" : " ", c.symbol.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A few seconds of frames by default: shorter runs swing by several per
    // cent with the machine's other load.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;
    setLogToStderr(false);
    if (!toyScene(frames)) return 1;

    const std::string settings = "/tmp/bench_frame_settings_" + std::to_string(getpid()) + ".xml";
    if (!setUpGame(settings)) {
        std::fprintf(stderr, "bench_frame: the built asset tree is missing under %s\n", SLIDORA_BENCH_ASSETS);
        return 1;
    }
    // Screens named after the frame count are measured alone (profiling).
    const std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
    const auto chosen = [&only](ScreenLoop::Screen s) {
        return only.empty() || std::find(only.begin(), only.end(), ScreenLoop::name(s)) != only.end();
    };
    std::vector<std::string> misses;
    for (ScreenLoop::Screen screen : ScreenLoop::kAll) {
        if (!chosen(screen)) continue;
        const char* name = ScreenLoop::name(screen);
        ScreenFigures f;
        std::string error;
        if (!timeScreen(screen, frames, f, error)) {
            std::fprintf(stderr, "bench_frame: %s: %s\n", name, error.c_str());
            misses.push_back(std::string(name) + " could not be measured");
            continue;
        }
        const double ratio = f.wholeMicros / f.handMicros;
        const double partial = f.partialMicros / f.wholeMicros;
        std::printf("screen %s ratio %.3f partial %.3f allocs %.2f\n", name, ratio, partial, f.allocationsPerFrame);
        std::printf("  %s: whole frame %.1f us, partial frame %.1f us (%.1f%% of the window on average), hand-written "
                    "frame %.1f us (its picture: %d pixels differ)\n",
                    name, f.wholeMicros, f.partialMicros, 100.0 * f.repaintedShare, f.handMicros, f.differingPixels);
        std::fflush(stdout);
        if (f.differingPixels != 0)
            misses.push_back(std::string(name) + ": the hand-written loop drew another picture");
        if (ratio > kRatioGoal) misses.push_back(std::string(name) + " ratio " + std::to_string(ratio) + " > 1.05");
        if (screen == ScreenLoop::Screen::PlaySliding && partial > kPartialGoal)
            misses.push_back(std::string(name) + " partial " + std::to_string(partial) + " > 0.5");
        if (f.allocationsPerFrame > 0.0)
            misses.push_back(std::string(name) + " allocs " + std::to_string(f.allocationsPerFrame) + " > 0");
    }

    std::string error;
    const double search = goalSearchMicros(std::string(SLIDORA_BENCH_ASSETS) + "/data", error);
    if (search < 0.0) {
        std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
    } else {
        std::printf("goalsearch us %.3f\n", search);
    }

    if (std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // The renderer the game makes for a window here, then SDL's two
        // for a sliding row, timed.
        using Request = engine::RendererChoice::Request;
        for (ScreenLoop::Screen screen : ScreenLoop::kAll) {
            WindowFigures w;
            if (!timeWindow(screen, kWindowFrames, Request::Auto, w, error)) {
                std::fprintf(stderr, "bench_frame: window %s: %s\n", ScreenLoop::name(screen), error.c_str());
                continue;
            }
            std::printf("window %s allocs %.2f (%s renderer)\n", ScreenLoop::name(screen), w.allocationsPerFrame,
                        w.rendererName.c_str());
            printCallers(w.callers);
        }
        for (Request request : {Request::Software, Request::Gpu}) {
            const ScreenLoop::Screen screen = ScreenLoop::Screen::PlaySliding;
            WindowFigures w;
            if (!timeWindow(screen, kWindowFrames, request, w, error)) {
                std::fprintf(stderr, "bench_frame: window %s: %s\n", ScreenLoop::name(screen), error.c_str());
                continue;
            }
            std::printf("  window %s with --renderer %s (%s): frame %.1f us, allocs %.2f (every other frame "
                        "repainted whole)\n",
                        ScreenLoop::name(screen), engine::RendererChoice::nameOf(request), w.rendererName.c_str(),
                        w.frameMicros, w.allocationsPerFrame);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);

        // The bare program draws with the kind of renderer the game picks
        // for its window here, so the ratio weighs launch work alone; the
        // bare program on the other renderer is shown beside it.
        const bool software = engine::RendererChoice::choose(Request::Auto,
                                                             engine::RendererChoice::findGpuDevice()).software;
        const std::string same = software ? "software" : "gpu";
        const std::string other = software ? "gpu" : "software";
        std::vector<std::vector<double>> times;
        // The game's window the size of the bare one, so both show as many pixels.
        const std::vector<std::string> game = {SLIDORA_RUNNER_PATH, "--assets", SLIDORA_BENCH_ASSETS, "--settings",
                                               settings, "--size", "640x960", "--quit-after-first-frame"};
        // The game's window skips Xlib's compose table (it takes no typed
        // text); the bare program that skips it too shows what that is worth.
        if (!launchTimes({game, {SLIDORA_BARE_STARTUP_PATH, same}, {SLIDORA_BARE_STARTUP_PATH, other},
                          {SLIDORA_BARE_STARTUP_PATH, same, "no-compose"}},
                         kLaunches, kLaunchSettle, times, error)) {
            std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
        } else {
            const double ratio = median(times[0]) / median(times[1]);
            std::printf("startup ratio %.3f\n", ratio);
            std::printf("  startup: game %.1f ms, bare SDL %.1f ms on the same (%s) renderer, %.1f ms on the %s one "
                        "(medians of %d, started in turn, each after %.2f s)\n",
                        median(times[0]) * 1e3, median(times[1]) * 1e3, same.c_str(), median(times[2]) * 1e3,
                        other.c_str(), kLaunches, kLaunchSettle);
            // What the machine's own noise adds is never negative: the
            // fastest runs show the programs' own difference best.
            const double gameFastest = *std::min_element(times[0].begin(), times[0].end());
            const double bareFastest = *std::min_element(times[1].begin(), times[1].end());
            std::printf("  startup, fastest of %d: game %.1f ms, bare SDL %.1f ms (ratio %.3f)\n", kLaunches,
                        gameFastest * 1e3, bareFastest * 1e3, gameFastest / bareFastest);
            std::printf("  startup: bare SDL skipping the compose table as the game does: %.1f ms (game / that: "
                        "%.3f)\n",
                        median(times[3]) * 1e3, median(times[0]) / median(times[3]));
            if (ratio > kStartupGoal) misses.push_back("startup ratio " + std::to_string(ratio) + " > 1.1");
        }
    } else {
        std::printf("  no display: window allocations and startup not measured (bench/frame/run.sh gives one)\n");
    }

    Director::getInstance()->shutdown();
    Director::destroyInstance();
    std::remove(settings.c_str());
    for (const std::string& miss : misses) std::printf("bench_frame: goal missed: %s\n", miss.c_str());
    return misses.empty() ? 0 : 1;
}
