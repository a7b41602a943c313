/*
 * Pins down the frame in which timed actions take effect, by running them on a node on stage and
 * stepping whole frames at 60 Hz. Most expectations are worked out as seconds times 60, so 0.05 s
 * is 3 frames and 0.1 s is 6. Sequences usually end in a callback that sets a flag or a counter,
 * and the tests step frames until it changes. The later tests cover stopping, nesting, repeating
 * and refused actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/FadeIn.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/Hide.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/scene/actions/Show.h"

namespace engine::test {
namespace {

class ActionTiming : public OnStageTest {
protected:
    // Frames until `flag` turns true (at most `limit`).
    int framesUntil(const bool& flag, int limit = 1000)
    {
        // `flag` is a reference because a callback changes it while frames run. Counting starts at
        // 1, so a call made in the very first frame gives 1; -1 means it never came within the
        // limit.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (flag) return i;
        }
        return -1;
    }
};

// The press pulse of the game's buttons: 0.1 + 0.025 + 0.05 = 0.175 s, which
// is 10.5 frames at 60 Hz, so the call lands in frame 11 and in no other.
TEST_F(ActionTiming, SequenceEndsExactlyAtTheSumOfItsSteps)
{
    int calls = 0;
    bool called = false;
    node->runAction(Sequence::create({ScaleTo::create(0.1, 1.2f), Delay::create(0.025), ScaleTo::create(0.05, 1.0f),
                                      Call::create([&] { ++calls; called = true; })}));
    EXPECT_EQ(framesUntil(called), 11);
    // Runs well past the end to show that the call is not made twice and the finished sequence is
    // no longer counted as running.
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
}

// One row of the table below: the delays to chain and the frame, counted from 1, in which the call
// must come.
struct TimingCase {
    const char* name;
    std::vector<double> durations; // of Delays before the Call
    int expectedFrame;
};

class SequenceTiming : public ActionTiming, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SequenceTiming, CallLandsInTheFrameThatReachesTheTotal)
{
    std::vector<FiniteTimeAction*> steps;
    for (double d : GetParam().durations) steps.push_back(Delay::create(d));
    bool called = false;
    steps.push_back(Call::create([&] { called = true; }));
    node->runAction(Sequence::create(steps));
    EXPECT_EQ(framesUntil(called), GetParam().expectedFrame);
}

// Total seconds times 60 gives the frame: 0.8 s is 48, four times 0.05 s is 12, 0.75 s is 45. With
// no time to wait the call still comes in frame 1, not before. 0.1f as a double is slightly more
// than 0.1, yet must take 6 frames and not slip to 7.
INSTANTIATE_TEST_SUITE_P(Cases, SequenceTiming,
                         ::testing::Values(TimingCase{"instant_only", {}, 1},
                                           TimingCase{"zero_delay", {0.0}, 1},
                                           TimingCase{"one_frame", {1.0 / 60.0}, 1},
                                           TimingCase{"float_tenth", {static_cast<double>(0.1f)}, 6},
                                           TimingCase{"fade_0_8", {0.4, 0.4}, 48},
                                           TimingCase{"thirds", {0.05, 0.05, 0.05, 0.05}, 12},
                                           TimingCase{"wait_0_75", {0.75}, 45}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ActionTiming, InstantStepsRunInTheFrameTheyAreReached)
{
    node->setVisible(false);
    std::vector<int> order;
    node->runAction(Sequence::create({Delay::create(0.05), Show::create(), Call::create([&] { order.push_back(1); }),
                                      Call::create([&] { order.push_back(2); })}));
    // The delay lasts 3 frames, so two leave everything untouched. The third ends it and runs Show
    // and both calls, in order, within that same frame.
    frames(2);
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ActionTiming, StopAllActionsCancelsAPendingCall)
{
    bool called = false;
    node->runAction(Sequence::create({Delay::create(0.1), Call::create([&] { called = true; })}));
    // Stops halfway through the 6-frame delay, then runs long enough that a surviving call would
    // show.
    frames(3);
    node->stopAllActions();
    frames(20);
    EXPECT_FALSE(called);
}

TEST_F(ActionTiming, ACallThatStopsItsNodeEndsTheSequenceThere)
{
    int after = 0;
    // The first call removes the sequence while that sequence is being stepped. The second would
    // be due in the same frame, so the stop has to take effect at once.
    node->runAction(Sequence::create({Call::create([&] { node->stopAllActions(); }),
                                      Call::create([&] { ++after; })}));
    frames(5);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTiming, ActionStartedFromACallbackCountsFromThatFrame)
{
    bool done = false;
    node->runAction(Sequence::create({Delay::create(0.1), Call::create([&] {
        node->runAction(Sequence::create({Delay::create(0.1), Call::create([&] { done = true; })}));
    })}));
    // The outer delay ends in frame 6 and the inner one takes 6 more. Stepping the new action
    // already in frame 6 would give 11, and losing a frame would give 13.
    EXPECT_EQ(framesUntil(done), 12);
}

TEST_F(ActionTiming, IntervalActionsInterpolateEvenly)
{
    node->setPosition(0, 0);
    node->setOpacity(0);
    node->runAction(MoveTo::create(0.1, Vec2(60, -30)));
    node->runAction(FadeIn::create(0.1));
    // Half of the 6 frames: the move is at (30, -15) and the opacity near 127.5, so the check
    // allows for rounding either way.
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -15.f, 1e-3);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frames(3);
    EXPECT_EQ(node->getPosition(), Vec2(60, -30));
    EXPECT_EQ(node->getOpacity(), 255);
    // Three frames down to 0 and three up to 153. Hide takes no time and so acts in the frame that
    // ends the second fade.
    node->runAction(Sequence::create({FadeOut::create(0.05), FadeTo::create(0.05, 153), Hide::create()}));
    frames(3);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(3);
    EXPECT_EQ(node->getOpacity(), 153);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTiming, ActionsOfANodeNotYetOnStageWaitForIt)
{
    Node* later = Node::create();
    later->setScale(0.f);
    later->runAction(ScaleTo::create(0.05, 1.f));
    // More than three times the action's 3 frames, yet the scale stays at 0: its time starts to
    // run once the node is on stage.
    frames(10);
    EXPECT_FLOAT_EQ(later->getScale(), 0.f);
    scene->addChild(later);
    frames(3);
    EXPECT_FLOAT_EQ(later->getScale(), 1.f);
}

TEST_F(ActionTiming, RepeatForeverRunsRoundsBackToBack)
{
    int rounds = 0;
    node->setPosition(0, 0);
    // The last move has no length and puts the node back at 0 within the frame that ends the
    // round, so a round costs exactly 3 frames.
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(0.05, Vec2(10, 0)), Call::create([&] { ++rounds; }), MoveTo::create(0, Vec2(0, 0))})));
    frames(30); // 0.5 s = 10 rounds of 0.05 s
    EXPECT_EQ(rounds, 10);
    frames(1); // each round starts again from where the last one left the node
    // Frame 31 is the first of three in round 11, a third of the way from 0 to 10.
    EXPECT_NEAR(node->getPositionX(), 10.f / 3.f, 1e-3);
    node->stopAllActions();
    frames(10);
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(RepeatForever::create(Delay::create(0)), nullptr);
    EXPECT_TRUE(logged("an action of no length cannot repeat"));
}

TEST_F(ActionTiming, BadActionsAreRefusedWithALogLine)
{
    EXPECT_EQ(Sequence::create({Delay::create(1), nullptr}), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    Action* once = Delay::create(0.1);
    node->runAction(once);
    // The action already belongs to `node`, so a second start on the scene is refused and leaves
    // the scene with none.
    scene->runAction(once);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
    // Steps are numbered from 0, so the null after the delay is step 1.
    EXPECT_TRUE(logged("Sequence: step 1 is null"));
    EXPECT_TRUE(logged("null action refused"));
    EXPECT_TRUE(logged("runs only once"));
}

} // namespace
} // namespace engine::test
