// Frame benchmark: prints figures, fails on none.
//   bench_frame [FRAMES]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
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

// --- heap allocation counter (C++ allocations of this process) -------------

namespace {
std::uint64_t g_allocations = 0;
}

// Under AddressSanitizer its own operators count and check allocations; the
// replacement is left out there and allocations are not counted.
#ifndef __SANITIZE_ADDRESS__
#define SLIDORA_COUNT_ALLOCATIONS 1
// GCC takes the replaced operators below for a new/free mismatch; they are
// a matched pair over malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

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
    const std::uint64_t alloc0 = g_allocations;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) d.mainLoop(kStep);
    return {microsSince(t0) / frames, static_cast<double>(g_allocations - alloc0) / frames};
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

} // namespace

int main(int argc, char** argv)
{
    // A few seconds of frames by default: shorter runs swing by several per
    // cent with the machine's other load.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;
    setLogToStderr(false);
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
        return 1;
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
#ifdef SLIDORA_COUNT_ALLOCATIONS
    std::printf("  heap allocations per steady frame:       %8.2f            (goal 0)\n",
                engineSide.allocationsPerFrame);
#else
    std::printf("  heap allocations per steady frame:       not counted under the sanitizer\n");
#endif
    std::printf("  whole frame through the engine:          %8.2f us/frame\n", whole.microsPerFrame);
    std::printf("  plain SDL loop, same quads:              %8.2f us/frame\n", plain);
    std::printf("  ratio engine / plain:                    %8.3f            (goal <= 1.05)\n",
                whole.microsPerFrame / plain);
#ifdef SLIDORA_COUNT_ALLOCATIONS
    std::printf("  allocations per whole frame:             %8.2f\n", whole.allocationsPerFrame);
#endif

    d.setRenderer(nullptr);
    Director::destroyInstance();
    FrameCache::getInstance()->clear();
    AutoreleasePool::getInstance()->drain();
    return 0;
}
