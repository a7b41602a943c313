// Every screen of the game, kept moving (a slide, a replayed entrance, pages
// turning, a message window opening again) or forced to repaint, makes no
// heap allocation at all once it runs: not the engine, not SDL, not the
// system libraries, in an offscreen frame and in a window's renderer.
#include <SDL.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "tests/game_play/PlayTestEnv.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ScreenLoop.h"

namespace {

// Warm-up: every list, pool and cache reaches its size over a few turns of
// each loop (the slide's turn is the longest, 1.5 s).
constexpr int kWarmUpFrames = 200;
constexpr int kCountedFrames = 120;

enum class Target { Offscreen, Window };

struct Case {
    ScreenLoop::Screen screen;
    Target target;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name = ScreenLoop::name(info.param.screen);
    for (char& c : name)
        if (c == '-') c = '_';
    return name + (info.param.target == Target::Window ? "_window" : "_offscreen");
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (ScreenLoop::Screen s : ScreenLoop::kAll) {
        cases.push_back({s, Target::Offscreen});
        cases.push_back({s, Target::Window});
    }
    return cases;
}

class SteadyFrames : public PlayTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        // Three pages of easy stages, and normal stages to slide on.
        writeStages(GameModeEasy, std::vector<GoalRows>(45, GoalRows({"12"})));
        writeStages(GameModeNormal, std::vector<GoalRows>(45, GoalRows({"123"})));
        if (GetParam().target == Target::Offscreen) {
            renderer = engine::SdlRenderer::offscreen(640, 960);
        } else {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            window = SDL_CreateWindow("steady", 0, 0, 640, 960, 0);
            ASSERT_NE(window, nullptr) << SDL_GetError();
            renderer = engine::SdlRenderer::forWindow(
                window, false, engine::RendererChoice::choose(engine::RendererChoice::Request::Software, std::nullopt));
        }
        ASSERT_NE(renderer, nullptr);
        engine::Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override
    {
        engine::Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        PlayTest::TearDown();
    }

    static std::string callers()
    {
        std::ostringstream out;
        for (const allocation_counter::Caller& c : allocation_counter::recordedCallers())
            out << "\n  " << c.allocations << " from " << c.library << (c.symbol.empty() ? "" : " ") << c.symbol;
        return out.str();
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_P(SteadyFrames, AllocateNothing)
{
    ScreenLoop loop;
    std::string error;
    ASSERT_TRUE(loop.open(GetParam().screen, error)) << error;
    // Whole frames first, then frames that repaint what changed; still
    // screens are drawn in the whole frames only.
    const auto frame = [&loop](int i) { loop.frame(i % kCountedFrames < kCountedFrames / 2); };
    for (int i = 0; i < kWarmUpFrames; ++i) frame(i);
    const std::uint64_t drawn = engine::Director::getInstance()->getDrawnFrames();
    allocation_counter::startRecording();
    const std::uint64_t before = allocation_counter::count();
    for (int i = 0; i < kCountedFrames; ++i) frame(i);
    const std::uint64_t made = allocation_counter::count() - before;
    allocation_counter::stopRecording();
    EXPECT_GE(engine::Director::getInstance()->getDrawnFrames(), drawn + kCountedFrames / 2) << "the screen moved";
    EXPECT_EQ(made, 0u) << "allocations in " << kCountedFrames << " frames, by caller:" << callers();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SteadyFrames, ::testing::ValuesIn(allCases()), caseName);

} // namespace
