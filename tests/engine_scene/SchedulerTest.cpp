/*
 * Checks when scheduled callbacks run by stepping fixed frames of 1/60 s and counting calls on
 * nodes in a running scene. Covered are intervals, one-shot delays, per-frame updates, changes
 * made from inside a callback and cancellation when a node dies. The string passed with a callback
 * is its key for later queries and for unscheduling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/Scheduler.h"

namespace engine::test {
namespace {

using SchedulerCallbacks = OnStageTest;

TEST_F(SchedulerCallbacks, IntervalsCarryLeftoverTime)
{
    int runs = 0;
    node->schedule([&](float dt) {
        ++runs;
        // The callback gets its interval, not the frame time; 60 frames are 1 s, hence 10 runs of
        // 0.1 s.
        EXPECT_FLOAT_EQ(dt, 0.1f);
    }, 0.1f, "every_tenth");
    frames(60);
    EXPECT_EQ(runs, 10);
}

TEST_F(SchedulerCallbacks, OnceRunsOnceAfterItsDelay)
{
    std::vector<int> at;
    node->scheduleOnce([&](float) { at.push_back(static_cast<int>(director().getTotalFrames())); }, 0.25f, "once");
    const auto start = director().getTotalFrames();
    frames(60);
    ASSERT_EQ(at.size(), 1u);
    // 0.25 s at 60 frames a second is 15 frames.
    EXPECT_EQ(at[0] - static_cast<int>(start), 15);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerCallbacks, UpdateEveryFrameAndUnscheduleFromInside)
{
    struct Counter : Node {
        int updates = 0;
        void update(float dt) override
        {
            EXPECT_FLOAT_EQ(dt, static_cast<float>(kStep));
            if (++updates == 5) unscheduleUpdate();
        }
    };
    auto* counter = new Counter();
    counter->autorelease();
    scene->addChild(counter);
    counter->scheduleUpdate();
    frames(20);
    EXPECT_EQ(counter->updates, 5);

    int runs = 0;
    node->schedule([&](float) {
        if (++runs == 2) node->unschedule("self");
    }, "self");
    frames(10);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerCallbacks, CallbacksScheduledDuringAFrameStartNextFrame)
{
    int inner = 0;
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, "inner"); }, 0.f, "outer");
    frames(1);
    // The outer callback ran in this frame and added the inner one, which has to wait for the
    // next.
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerCallbacks, NodeDestructionCancelsItsCallbacks)
{
    int runs = 0;
    Node* doomed = Node::create();
    scene->addChild(doomed);
    doomed->schedule([&](float) { ++runs; }, "t");
    frames(2);
    scene->removeChild(doomed, false); // no cleanup: the destructor must cancel
    frames(5);
    // Both runs come from the two frames before the removal.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(director().getScheduler()->size(), 0u);
}

} // namespace
} // namespace engine::test
