// Counts heap allocations while frames are drawn: the C++ allocation
// operators are replaced for this test program, and SDL's allocator is
// wrapped, so both the engine's and SDL's allocations show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/resources/Texture.h"
#include "tests/engine_resources/RendererFixture.h"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_cppAllocations{0};
std::atomic<long> g_sdlAllocations{0};

void* countedNew(std::size_t size)
{
    if (g_counting) ++g_cppAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

SDL_malloc_func g_sdlMalloc;
SDL_calloc_func g_sdlCalloc;
SDL_realloc_func g_sdlRealloc;
SDL_free_func g_sdlFree;

void* SDLCALL sdlMalloc(size_t n)
{
    if (g_counting) ++g_sdlAllocations;
    return g_sdlMalloc(n);
}
void* SDLCALL sdlCalloc(size_t n, size_t size)
{
    if (g_counting) ++g_sdlAllocations;
    return g_sdlCalloc(n, size);
}
void* SDLCALL sdlRealloc(void* p, size_t n)
{
    if (g_counting) ++g_sdlAllocations;
    return g_sdlRealloc(p, n);
}
void SDLCALL sdlFree(void* p) { g_sdlFree(p); }

// SDL's allocator wrapped for the test's lifetime (SDL's own functions are
// called underneath, so memory moves freely between the two).
class CountSdlAllocations {
public:
    CountSdlAllocations()
    {
        SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
        SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree);
    }
    ~CountSdlAllocations() { SDL_SetMemoryFunctions(g_sdlMalloc, g_sdlCalloc, g_sdlRealloc, g_sdlFree); }
};

struct Counts {
    long cpp = 0;
    long sdl = 0;
};

class SteadyFrame : public slidora_test::OffscreenFrame {
protected:
    void SetUp() override
    {
        OffscreenFrame::SetUp();
        const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        tiles = engine::Texture::createWithPixels(px, 2, 2, "tiles");
    }

    // A frame like the game's: a backdrop, faded and scaled quads, nested
    // clips, a dimming rectangle. Every quad of the texture is drawn with the
    // same tint and alpha (see the second test for why).
    void gameLikeFrame()
    {
        solid(engine::Rect(0, 0, 20, 15), {30, 30, 60, 255});
        for (int i = 0; i < 6; ++i) {
            const float x = static_cast<float>(i) * 3.f;
            quad(tiles, engine::Rect(static_cast<float>(i % 2), 0, 1, 1), engine::Rect(x, 2, 3, 3),
                 {255, 255, 255, 200});
        }
        pushClip(engine::Rect(2, 2, 16, 10));
        pushClip(engine::Rect(4, 0, 20, 8));
        quad(tiles, engine::Rect(0, 0, 2, 2), engine::Rect(0, 0, 20, 15), {255, 255, 255, 200});
        solid(engine::Rect(0, 0, 20, 15), {0, 0, 0, 96});
        popClip();
        popClip();
    }

    // Allocations made while drawing 20 frames of `list`, after a warm-up.
    Counts countSteadyFrames()
    {
        CountSdlAllocations sdl;
        for (int frame = 0; frame < 23; ++frame) {
            if (frame == 3) {
                g_cppAllocations = 0;
                g_sdlAllocations = 0;
                g_counting = true;
            }
            renderer->beginFrame(kBlack);
            renderer->draw(list);
            renderer->endFrame();
        }
        g_counting = false;
        return {g_cppAllocations.load(), g_sdlAllocations.load()};
    }

    engine::Texture* tiles = nullptr;
};

TEST_F(SteadyFrame, AnOffscreenFrameAllocatesNothing)
{
    gameLikeFrame();
    const Counts counts = countSteadyFrames();
    EXPECT_EQ(counts.cpp, 0) << "C++ allocations in 20 frames";
    EXPECT_EQ(counts.sdl, 0) << "SDL allocations in 20 frames";
}

// SDL's software renderer allocates inside SDL when it scales smoothly, when
// it mirrors, and when one texture is drawn scaled and then unscaled, or with
// another tint or alpha, in the same frame (it rebuilds its blit set-up).
// The engine's own drawing still allocates nothing.
TEST_F(SteadyFrame, TheEngineAllocatesNothingWhereSdlSoftwareRenderingDoes)
{
    renderer->setSmoothScaling(true);
    gameLikeFrame();
    quad(tiles, engine::Rect(0, 0, 2, 2), engine::Rect(5, 5, 1, 1));      // unscaled after scaled
    quad(tiles, engine::Rect(0, 0, 2, 2), engine::Rect(0, 0, 4, 4), {166, 166, 166, 255}); // pressed grey
    quad(tiles, engine::Rect(0, 0, 2, 2), engine::Rect(20, 0, -10, 15)); // mirrored
    const Counts counts = countSteadyFrames();
    EXPECT_EQ(counts.cpp, 0) << "C++ allocations in 20 frames";
    RecordProperty("sdl_allocations_in_20_frames", static_cast<int>(counts.sdl));
}

} // namespace

// The replaced allocation operators (every non-aligned form, so that each
// allocation and its release go through the same allocator).
void* operator new(std::size_t size) { return countedNew(size); }
void* operator new[](std::size_t size) { return countedNew(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return countedNew(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
