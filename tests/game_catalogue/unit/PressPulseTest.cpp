/*
 * Drives button pulses frame by frame through the Director and checks when the action runs and at
 * what scale the item ends. Each case presses a new item in one shared running scene and steps the
 * main loop until the action counter moves. A last test covers a press without an item, where no
 * frame is needed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "common/PressPulse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

namespace {

using PressPulseTest = CatalogueTest;

constexpr double kStep = 1.0 / 60.0;

TEST_F(PressPulseTest, EachScreensPulseRunsItsOwnValuesThenTheAction)
{
    struct Case {
        const char* button;
        PressPulse::Style style;
        double actionAt; // seconds after the press
        float restsAt;   // scale once the action has run
    };
    // The window's close button stays at its peak, so its action comes 0.05 s sooner than the
    // others and the final scale is 1.1.
    const Case cases[] = {
        {"play screen's home", {.peakScale = 1.2f}, 0.175, 1.f},
        {"title's difficulty", {.peakScale = 1.1f, .disablesFirst = true}, 0.175, 1.f},
        {"select's home", {.peakScale = 1.2f, .disablesFirst = true}, 0.175, 1.f},
        {"message window's close", {.peakScale = 1.1f, .returnsToRest = false}, 0.125, 1.1f},
    };
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    // One frame runs before the first press, so the scene's start is not part of a measured time.
    director->mainLoop(kStep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::MenuItem* item = engine::MenuItem::create();
        scene->addChild(item);
        int actions = 0;
        PressPulse::run(item, c.style, [&actions] { ++actions; });
        // Checked before the next frame: disablesFirst has to take effect within run itself, or a
        // second press could slip in.
        EXPECT_EQ(item->isEnabled(), !c.style.disablesFirst);

        double elapsed = 0.0;
        float peak = 0.f;
        // The one-second limit ends the loop if the action never runs; the count below then fails.
        while (actions == 0 && elapsed < 1.0) {
            director->mainLoop(kStep);
            elapsed += kStep;
            peak = std::max(peak, item->getScale());
        }
        EXPECT_EQ(actions, 1);
        // Time moves in whole frames: 0.175 s is 10.5 frames, so the action is seen after 10 or
        // 11, either within one step.
        EXPECT_NEAR(elapsed, c.actionAt, kStep);
        EXPECT_FLOAT_EQ(peak, c.style.peakScale);
        EXPECT_FLOAT_EQ(item->getScale(), c.restsAt);
        item->removeFromParent();
    }
}

TEST_F(PressPulseTest, WithoutAnItemTheActionRunsAtOnce)
{
    int actions = 0;
    PressPulse::run(nullptr, {}, [&actions] { ++actions; });
    EXPECT_EQ(actions, 1);
}

} // namespace
