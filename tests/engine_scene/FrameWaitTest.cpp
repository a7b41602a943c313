// How long the desktop loop sleeps, and the small finger ids it hands out.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/platform/FingerIds.h"
#include "engine/platform/FrameWait.h"
#include "engine/scene/actions/MoveTo.h"

namespace engine::test {
namespace {

class FrameWaitTest : public OnStageTest {
protected:
    // The wait at `now` = 10 s with the next frame due at 10.010 s.
    int wait() { return frameWaitMilliseconds(director(), 10.0, 10.010); }
};

TEST_F(FrameWaitTest, StillSceneSleepsUntilInput)
{
    frames(1); // draws the node added in SetUp
    // -1 means no time limit: with nothing to draw, just input has to wake the loop.
    EXPECT_EQ(wait(), -1);
}

TEST_F(FrameWaitTest, ChangesAndActionsComeAtTheFrameInterval)
{
    frames(1);
    node->setPosition(5, 5); // not drawn yet
    EXPECT_EQ(wait(), 10);
    // The frame was due 10 ms ago; the wait is held at 0, since a negative result would mean
    // sleeping until input.
    EXPECT_EQ(frameWaitMilliseconds(director(), 10.02, 10.010), 0) << "an overdue frame comes at once";
    frames(1);
    node->runAction(MoveTo::create(1.0, Vec2(0, 0)));
    EXPECT_EQ(wait(), 10);
}

TEST_F(FrameWaitTest, TimedCallbackWakesTheLoop)
{
    node->scheduleOnce([](float) {}, 0.5f, "later");
    frames(1);
    const int ms = wait();
    // One 60 Hz frame has used about 17 ms of the 500, leaving some 483. The range leaves room for
    // rounding.
    EXPECT_GE(ms, 480);
    EXPECT_LE(ms, 500);
    director().pause();
    EXPECT_EQ(wait(), -1) << "a paused director's timers do not run";
    director().resume();
}

TEST_F(FrameWaitTest, StoppedLoopSleepsUntilInputWhateverMoves)
{
    node->runAction(MoveTo::create(1.0, Vec2(0, 0)));
    // A stopped loop outranks the running action; starting it again brings back the 10 ms wait.
    director().stopAnimation();
    EXPECT_EQ(wait(), -1);
    director().startAnimation();
    EXPECT_EQ(wait(), 10);
}

TEST(FingerIds, SmallStableIdsWhileDown)
{
    FingerIds ids;
    EXPECT_EQ(ids.press(1, 900), 1);
    EXPECT_EQ(ids.press(2, 900), 2) << "the same finger number on another device is another finger";
    EXPECT_EQ(ids.press(1, 900), 1) << "a finger already down keeps its id";
    EXPECT_EQ(ids.find(2, 900), 2);
    EXPECT_EQ(ids.release(1, 900), 1);
    // 0 stands for no finger, which is why ids start at 1.
    EXPECT_EQ(ids.find(1, 900), 0);
    EXPECT_EQ(ids.release(1, 900), 0) << "lifted twice";
    // Finger 2 is still down, so the newcomer takes the freed id 1 and the count is 2.
    EXPECT_EQ(ids.press(1, 5), 1) << "the lowest free id is reused";
    EXPECT_EQ(ids.downCount(), 2);
    ids.clear();
    EXPECT_EQ(ids.downCount(), 0);
}

TEST(FingerIds, FingersBeyondTheLastSlotAreIgnoredWithALogLine)
{
    std::vector<std::string> lines;
    setLogToStderr(false);
    // The sink writes into the local `lines`, so it must be taken off before the test returns.
    setLogSink([&](const LogLine& line) { lines.push_back(line.message); });
    FingerIds ids;
    // Fills every slot, with ids handed out in order from 1 to kMaxFingers.
    for (int f = 0; f < FingerIds::kMaxFingers; ++f) EXPECT_EQ(ids.press(0, 100 + f), f + 1);
    EXPECT_EQ(ids.press(0, 999), 0);
    EXPECT_EQ(ids.find(0, 999), 0);
    // Restored before the ASSERT, which leaves the test at once when it fails and would otherwise
    // keep a sink that points at a dead vector.
    setLogSink(nullptr);
    setLogToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("finger 999"), std::string::npos) << lines[0];
}

} // namespace
} // namespace engine::test
