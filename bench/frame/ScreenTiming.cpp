/*
 * Times a screen's frames, either offscreen beside a plain SDL replay of the same draw lists, or
 * in a real window with allocation callers recorded. Both ways put a renderer into the shared
 * director before opening the screen loop, then run untimed warm-up frames. The totals are divided
 * by the requested number of frames, so that must be above zero.
 */
#include "bench/frame/ScreenTiming.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <vector>
#include <memory>

#include "bench/frame/HandLoop.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kBatch = 10;
constexpr int kWarmUp = 200;

double microsBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// A software frame of its own for the hand loop, as the game's.
struct PlainFrame {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // A failed surface leaves the renderer null too, so callers need to test only the renderer.
    PlainFrame()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    // The renderer draws into the surface, so it has to go first.
    ~PlainFrame()
    {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Pixels of the game's frame and the hand-written one that differ by more
// than rounding (2 in a channel); -1 when one cannot be read.
int differingPixels(engine::SdlRenderer& game, SDL_Renderer* hand)
{
    engine::RgbaImage ours;
    std::vector<std::uint8_t> theirs(static_cast<std::size_t>(kWidth) * kHeight * 4);
    // The size test comes before the comparison because the loop below indexes both buffers by the
    // length of one.
    if (!game.readPixels(ours) || ours.pixels.size() != theirs.size() ||
        SDL_RenderReadPixels(hand, nullptr, SDL_PIXELFORMAT_RGBA32, theirs.data(), kWidth * 4) != 0) {
        return -1;
    }
    int differing = 0;
    for (std::size_t i = 0; i < theirs.size(); i += 4) {
        bool off = false;
        // A pixel counts once however many channels are off: 100 against 102 passes, 100 against
        // 103 does not.
        for (std::size_t k = 0; k < 4; ++k) off = off || std::abs(ours.pixels[i + k] - theirs[i + k]) > 2;
        differing += off ? 1 : 0;
    }
    return differing;
}

} // namespace

// Works in batches of three steps: whole frames, each recorded for the hand loop, then partial
// frames, then the replay of the recorded ones. Taking turns spreads slow spells of the machine
// over all three figures.
bool timeScreen(ScreenLoop::Screen screen, int frames, ScreenFigures& out, std::string& error)
{
    engine::Director& director = *engine::Director::getInstance();
    auto renderer = engine::SdlRenderer::offscreen(kWidth, kHeight);
    PlainFrame plain;
    if (!renderer || !plain.renderer) {
        error = "no offscreen frame";
        return false;
    }
    director.setRenderer(renderer.get());
    ScreenLoop loop;
    if (!loop.open(screen, error)) return false;
    // Alternates the two kinds of frame so that both have run before either is timed.
    for (int i = 0; i < kWarmUp; ++i) loop.frame(i % 2 == 0);

    // Declared after the plain frame and so destroyed before it, which its textures need.
    HandLoop hand(plain.renderer, SDL_PIXELFORMAT_RGBA32, kWidth, kHeight, renderer->getViewScale());
    const engine::Size window = director.getWinSize();
    double whole = 0, partial = 0, handTime = 0, repainted = 0;
    std::uint64_t allocations = 0;
    int done = 0;
    while (done < frames) {
        // The last batch may be short: 25 frames run as 10, 10 and 5.
        const int batch = std::min(kBatch, frames - done);
        hand.clearFrames();
        for (int i = 0; i < batch; ++i) {
            const std::uint64_t a0 = allocation_counter::count();
            const auto t0 = Clock::now();
            loop.frame(true);
            const auto t1 = Clock::now();
            // Time and allocations are both read before the recording below, so the hand loop's
            // own work is not charged to the engine.
            allocations += allocation_counter::count() - a0;
            whole += microsBetween(t0, t1);
            if (!hand.record(director.getDrawList(), error)) return false;
        }
        for (int i = 0; i < batch; ++i) {
            const std::uint64_t a0 = allocation_counter::count();
            const std::uint64_t drawn = director.getDrawnFrames();
            const auto t0 = Clock::now();
            loop.frame(false);
            const auto t1 = Clock::now();
            allocations += allocation_counter::count() - a0;
            partial += microsBetween(t0, t1);
            // When the counter has not moved nothing was drawn, and an empty rectangle is used
            // instead of the one left from an earlier frame.
            const engine::Rect r = director.getDrawnFrames() != drawn ? director.getLastRepaint() : engine::Rect();
            // Adds the share of the window's area: a repaint of full width and half height adds
            // 0.5.
            repainted += r.size.width * r.size.height / (window.width * window.height);
        }
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) hand.replay(static_cast<std::size_t>(i));
        handTime += microsBetween(t0, Clock::now());
        done += batch;
    }
    // One more whole frame, drawn both ways, to show the pictures are the same.
    hand.clearFrames();
    loop.frame(true);
    if (!hand.record(director.getDrawList(), error)) return false;
    hand.replay(0);
    // Both sides must hold the same frame here, hence the whole frame, its recording and its
    // replay just above.
    out.differingPixels = differingPixels(*renderer, plain.renderer);
    if (out.differingPixels < 0) error = "frames that cannot be read back";
    director.setRenderer(nullptr);
    out.wholeMicros = whole / frames;
    out.partialMicros = partial / frames;
    out.handMicros = handTime / frames;
    // Allocations were summed over whole and partial frames alike, so there are twice as many
    // frames to divide by: 80 allocations with `frames` at 20 give 2.
    out.allocationsPerFrame = static_cast<double>(allocations) / (2.0 * frames);
    out.repaintedShare = repainted / frames;
    return true;
}

bool timeWindow(ScreenLoop::Screen screen, int frames, engine::RendererChoice::Request request, WindowFigures& out,
                std::string& error)
{
    SDL_Window* window = SDL_CreateWindow("bench_frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    // Stays false unless the screen opens. The block below ends the lives of the loop and the
    // renderer before the window they draw to is destroyed.
    bool ok = false;
    {
        using engine::RendererChoice;
        // A GPU device is looked for only when the choice is automatic; other requests are passed
        // on with none.
        const auto gpu = request == RendererChoice::Request::Auto ? RendererChoice::findGpuDevice() : std::nullopt;
        auto renderer = engine::SdlRenderer::forWindow(window, true, RendererChoice::choose(request, gpu));
        if (renderer) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer->getSdlRenderer(), &info);
            out.rendererName = info.name ? info.name : "?";
            engine::Director::getInstance()->setRenderer(renderer.get());
            ScreenLoop loop;
            ok = loop.open(screen, error);
            const auto frame = [&](int i) {
                // Keeps the system's window events flowing during the run; this is part of the
                // time measured.
                SDL_PumpEvents();
                loop.frame(i % 2 == 0);
            };
            if (ok) {
                for (int i = 0; i < kWarmUp; ++i) frame(i);
                // Started after the warm-up, so callers that allocate only while the screen opens
                // or settles are left out.
                allocation_counter::startRecording();
                const std::uint64_t a0 = allocation_counter::count();
                const auto t0 = Clock::now();
                for (int i = 0; i < frames; ++i) frame(i);
                // The frames alternate between the two kinds, so this is one mean over both, not a
                // separate figure for each.
                out.frameMicros = microsBetween(t0, Clock::now()) / frames;
                out.allocationsPerFrame = static_cast<double>(allocation_counter::count() - a0) / frames;
                allocation_counter::stopRecording();
                out.callers = allocation_counter::recordedCallers();
            }
            engine::Director::getInstance()->setRenderer(nullptr);
        } else {
            error = "no renderer for the window";
        }
    }
    SDL_DestroyWindow(window);
    return ok;
}
