/*
 * Drives the touch dispatcher with made-up touch events sent through a running scene and compares
 * a journal of callbacks with the expected order. Single-touch listeners are offered each touch
 * when it goes down, front-most node first, and their answer decides whether they hear of its
 * moves and end; multi-touch listeners come afterwards and get the touches that were not
 * swallowed, in one batch. The later tests change listeners, nodes or touches from inside a
 * handler, where removals must show at once but memory must last until the dispatch is over. Touch
 * ids matter throughout, because a touch stays active until it is ended or cancelled.
 */
#include <gtest/gtest.h>

#include "tests/engine_base/CaseName.h"
#include "tests/engine_input/TouchRecorder.h"
#include "tests/engine_scene/SceneTestSupport.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Shows an empty scene before each test, since nodes outside the running scene receive no touches.
// The recorder notes callbacks as name, phase and touch id, and each take() gives what was noted
// since the one before.
class TouchDispatchTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene = Scene::create();
        show(scene);
    }
    // Adds a plain node at the given z. Among siblings a higher z is drawn later and so is served
    // earlier.
    Node* child(Node* parent, int z)
    {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene = nullptr;
    TouchRecorder rec;
};

// Claiming and swallowing across two single-touch listeners (front F on
// z 2, back B on z 1) and a multi-touch listener M on the front-most node of
// all (served after every single-touch listener all the same).
struct ClaimCase {
    const char* label;
    bool frontClaims, frontSwallows, backClaims, backSwallows;
    Journal began, moved, ended;
    // GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
    // without it the parameter would be shown as raw bytes.
    friend void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.label; }
};

// WithParamInterface only adds the parameter, because the fixture already derives from
// GoogleTest's Test class.
class ClaimTest : public TouchDispatchTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, ReachesTheRightListeners)
{
    const ClaimCase& c = GetParam();
    Node* back = child(scene, 1);
    Node* front = child(scene, 2);
    Node* top = child(scene, 3);
    // Registered in the reverse of the expected order, M first and F last, so passing shows that
    // neither the order of registration nor M's front-most node decides who is served first.
    rec.multi("M", top);
    rec.single("B", back, c.backSwallows, [&](Touch*) { return c.backClaims; });
    rec.single("F", front, c.frontSwallows, [&](Touch*) { return c.frontClaims; });

    send(TouchPhase::Began, {{1, {10, 10}}});
    EXPECT_EQ(rec.take(), c.began);
    send(TouchPhase::Moved, {{1, {12, 10}}});
    EXPECT_EQ(rec.take(), c.moved);
    send(TouchPhase::Ended, {{1, {14, 10}}});
    EXPECT_EQ(rec.take(), c.ended);
    // The touch is forgotten once it ends, whether or not a listener claimed it.
    EXPECT_EQ(rec.dispatcher().getActiveTouchCount(), 0u);
}

// Claiming is settled at the began event: a listener that declines gets no moved or ended.
// Swallowing takes effect only together with a claim. In the fourth case F is set to swallow but
// declines, so B is still asked; B claims and swallows, which leaves M without the touch for its
// whole life. Where nobody swallows, M gets all three phases even if nobody claims.
INSTANTIATE_TEST_SUITE_P(
    Listeners, ClaimTest,
    ::testing::Values(
        ClaimCase{"nobody claims", false, false, false, false,
                  {"F began 1", "B began 1", "M began 1"}, {"M moved 1"}, {"M ended 1"}},
        ClaimCase{"front claims without swallowing", true, false, false, false,
                  {"F began 1", "B began 1", "M began 1"}, {"F moved 1", "M moved 1"},
                  {"F ended 1", "M ended 1"}},
        ClaimCase{"front claims and swallows", true, true, false, false,
                  {"F began 1"}, {"F moved 1"}, {"F ended 1"}},
        ClaimCase{"a declined touch goes on to a swallowing back", false, true, true, true,
                  {"F began 1", "B began 1"}, {"B moved 1"}, {"B ended 1"}},
        ClaimCase{"both claim without swallowing", true, false, true, false,
                  {"F began 1", "B began 1", "M began 1"}, {"F moved 1", "B moved 1", "M moved 1"},
                  {"F ended 1", "B ended 1", "M ended 1"}},
        ClaimCase{"front shares, back swallows", true, false, true, true,
                  {"F began 1", "B began 1"}, {"F moved 1", "B moved 1"},
                  {"F ended 1", "B ended 1"}}),
    slidora_test::LabelName());

// Drawing order, front-most first: P has children Q (z -1, drawn before P)
// and R (z 1); S is P's later sibling at the same z; T ties with S but was
// added later; U is on a higher z though added first.
TEST_F(TouchDispatchTest, ListenersFollowDrawingOrderFrontMostFirst)
{
    // The drawing order is Q, P, R, S, T, U, and the journal must show it backwards. None of the
    // listeners claims the touch, so it passes through all of them.
    Node* u = child(scene, 5);
    Node* p = child(scene, 0);
    Node* q = child(p, -1);
    Node* r = child(p, 1);
    Node* s = child(scene, 0);
    Node* t = child(scene, 0);
    auto never = [](Touch*) { return false; };
    for (auto [name, node] : {std::pair{"Q", q}, {"R", r}, {"P", p}, {"S", s}, {"T", t}, {"U", u}}) {
        rec.single(name, node, false, never);
    }
    rec.single("P2", p, false, never); // a second listener of P comes after its first
    send(TouchPhase::Began, {{4, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"U began 4", "T began 4", "S began 4", "R began 4", "P began 4",
                                   "P2 began 4", "Q began 4"}));

    // Raising a node's z reorders it at the next event.
    q->setLocalZOrder(1);
    // Both are now drawn after P, because a child at z 0 still comes after its parent; with Q at 1
    // and R at 0, Q is in front. The next event uses id 5, as touch 4 is still down and a repeated
    // id would cancel it first.
    r->setLocalZOrder(0);
    send(TouchPhase::Began, {{5, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"U began 5", "T began 5", "S began 5", "Q began 5", "R began 5",
                                   "P began 5", "P2 began 5"}));
}

// F claims and swallows touch 2 alone, so M gets the others.
TEST_F(TouchDispatchTest, MultiTouchListenersGetTheTouchesNobodySwallowed)
{
    Node* back = child(scene, 1);
    Node* front = child(scene, 2);
    rec.multi("M", back);
    rec.single("F", front, true, [](Touch* t) { return t->getId() == 2; });

    send(TouchPhase::Began, {{1, {0, 0}}, {2, {5, 5}}, {3, {9, 9}}});
    // A single-touch listener is called once for each touch, a multi-touch listener once for the
    // whole event with the remaining touches.
    EXPECT_EQ(rec.take(), (Journal{"F began 1", "F began 2", "F began 3", "M began 1,3"}));
    send(TouchPhase::Moved, {{3, {9, 8}}, {2, {5, 4}}, {1, {0, 1}}});
    // Touches are listed in the order of this event, 3 before 1, not in the order they went down.
    // Touch 2 stays hidden from M, since swallowing lasts beyond the began event.
    EXPECT_EQ(rec.take(), (Journal{"F moved 2", "M moved 3,1"}));
    send(TouchPhase::Cancelled, {{2, {5, 4}}});
    EXPECT_EQ(rec.take(), (Journal{"F cancelled 2"}));
    // Touch 2 is gone: its later moves are ignored.
    send(TouchPhase::Moved, {{2, {1, 1}}});
    EXPECT_EQ(rec.take(), Journal{});
    send(TouchPhase::Ended, {{1, {0, 2}}, {3, {9, 7}}});
    EXPECT_EQ(rec.take(), (Journal{"M ended 1,3"}));
}

// Covers both ways for a node to be left out, paused and not in the running scene, and what
// happens when the state changes between events.
TEST_F(TouchDispatchTest, PausedAndOffStageNodesGetNothing)
{
    Node* paused = child(scene, 1);
    Node* offStage = Node::create(); // never added to the running scene
    // No parent holds this node, so the test keeps a reference of its own and gives it back at the
    // end.
    offStage->retain();
    Node* live = child(scene, 0);
    rec.single("P", paused);
    rec.multi("PM", paused);
    rec.single("O", offStage);
    rec.single("L", live);
    paused->pause();

    send(TouchPhase::Began, {{1, {0, 0}}});
    send(TouchPhase::Ended, {{1, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"L began 1", "L ended 1"}));

    paused->resume();
    // A new touch, because touch 1 began and ended while the node was paused. P is in front of L,
    // and PM follows as a multi-touch listener.
    send(TouchPhase::Began, {{2, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"P began 2", "L began 2", "PM began 2"}));

    // A node taken out of the scene stops receiving, even a claimed touch.
    live->retain();
    // The reference taken above keeps the node alive once its parent lets go. L claimed touch 2,
    // yet the ended event below must not reach it.
    live->removeFromParentAndCleanup(false);
    send(TouchPhase::Ended, {{2, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"P ended 2", "PM ended 2"}));
    live->release();
    offStage->release();
}

// At each phase the previous place is the one before the current event, while the start stays
// fixed. For the path (1, 2), (3, 5), (4, 9) the ended event has start (1, 2), previous (3, 5) and
// current (4, 9). At the began event all three are equal.
TEST_F(TouchDispatchTest, TouchKnowsItsStartPreviousAndCurrentPlace)
{
    Node* n = child(scene, 0);
    std::vector<std::array<Vec2, 3>> seen;
    auto* l = SingleTouchListener::create();
    auto record = [&](Touch* t, Event*) {
        seen.push_back({t->getStartLocation(), t->getPreviousLocation(), t->getLocation()});
    };
    l->onTouchBegan = [&](Touch* t, Event* e) {
        record(t, e);
        // Claims the touch; otherwise the moved and ended handlers would not be called.
        return true;
    };
    l->onTouchMoved = record;
    l->onTouchEnded = record;
    rec.dispatcher().addListener(l, n);

    send(TouchPhase::Began, {{7, {1, 2}}});
    send(TouchPhase::Moved, {{7, {3, 5}}});
    send(TouchPhase::Ended, {{7, {4, 9}}});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::array<Vec2, 3>{Vec2{1, 2}, Vec2{1, 2}, Vec2{1, 2}}));
    EXPECT_EQ(seen[1], (std::array<Vec2, 3>{Vec2{1, 2}, Vec2{1, 2}, Vec2{3, 5}}));
    EXPECT_EQ(seen[2], (std::array<Vec2, 3>{Vec2{1, 2}, Vec2{3, 5}, Vec2{4, 9}}));
}

// A began event for an id that is still down means its end was missed. The old touch is cancelled
// towards its listener before the new one starts, so every began is paired with an end or a
// cancel, and one touch stays active.
TEST_F(TouchDispatchTest, SecondTouchDownOfOneIdCancelsTheFirst)
{
    Node* n = child(scene, 0);
    rec.single("A", n);
    send(TouchPhase::Began, {{1, {0, 0}}});
    send(TouchPhase::Began, {{1, {5, 5}}});
    EXPECT_EQ(rec.take(), (Journal{"A began 1", "A cancelled 1", "A began 1"}));
    EXPECT_TRUE(logged("id 1"));
    EXPECT_EQ(rec.dispatcher().getActiveTouchCount(), 1u);
    rec.dispatcher().cancelAllTouches();
    EXPECT_EQ(rec.take(), (Journal{"A cancelled 1"}));
    EXPECT_EQ(rec.dispatcher().getActiveTouchCount(), 0u);
}

// Stopping applies to the whole event and not just to the touch at hand: two touches go down, but
// S is noted once, so even the stopper is not offered the second.
TEST_F(TouchDispatchTest, StoppedEventReachesNoLaterListener)
{
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    rec.single("B", back);
    rec.multi("M", back);
    auto* stopper = SingleTouchListener::create();
    stopper->onTouchBegan = [&](Touch*, Event* e) {
        rec.journal.push_back("S");
        e->stopPropagation();
        return false;
    };
    rec.dispatcher().addListener(stopper, front);
    send(TouchPhase::Began, {{1, {0, 0}}, {2, {0, 0}}});
    EXPECT_EQ(rec.take(), Journal{"S"});
}

// Nothing is queued while either switch is off: the journal is read after both are on again and is
// still empty.
TEST_F(TouchDispatchTest, DisabledListenerOrDispatcherDeliversNothing)
{
    Node* n = child(scene, 0);
    SingleTouchListener* l = rec.single("A", n);
    l->setEnabled(false);
    send(TouchPhase::Began, {{1, {0, 0}}});
    l->setEnabled(true);
    rec.dispatcher().setEnabled(false);
    send(TouchPhase::Began, {{2, {0, 0}}});
    rec.dispatcher().setEnabled(true);
    EXPECT_EQ(rec.take(), Journal{});
}

// Refused are a listener registered twice, a null listener and a null node. The count of 1 shows
// that none of them changed the list.
TEST_F(TouchDispatchTest, BadRegistrationsAreRefusedWithALogLine)
{
    Node* n = child(scene, 0);
    SingleTouchListener* l = rec.single("A", n);
    rec.dispatcher().addListener(l, n);
    EXPECT_TRUE(logged("already registered"));
    rec.dispatcher().addListener(nullptr, n);
    rec.dispatcher().addListener(SingleTouchListener::create(), nullptr);
    EXPECT_EQ(rec.dispatcher().getListenerCount(), 1u);
}

// --- changing the listeners while an event is being delivered ---------------

TEST_F(TouchDispatchTest, ListenerRemovedDuringDispatchIsSkippedAndReleasedAfter)
{
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    SingleTouchListener* victim = rec.single("V", back);
    victim->retain(); // ours, to watch the dispatcher's references come and go
    // Drops the reference that create() left in the autorelease pool, so the counts below are
    // exact: one held by the dispatcher and one by the test. The nodes are safe from this because
    // they already have a parent.
    AutoreleasePool::getInstance()->drain();
    auto* remover = SingleTouchListener::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        rec.journal.push_back("R");
        rec.dispatcher().removeListener(victim);
        // The removal already counts, as isRegistered() turns false at once, but the dispatcher
        // keeps its reference while it may still be walking over the listener.
        EXPECT_EQ(victim->referenceCount(), 2u) << "kept alive until the dispatch ends";
        EXPECT_FALSE(victim->isRegistered());
        return false;
    };
    rec.dispatcher().addListener(remover, front);
    send(TouchPhase::Began, {{1, {0, 0}}});
    EXPECT_EQ(rec.take(), Journal{"R"});
    EXPECT_EQ(victim->referenceCount(), 1u) << "the dispatcher let go after the dispatch";
    victim->release();
}

// The listener loses its registration while its own callback is running, so it has to outlive the
// call. Its claim has no effect afterwards: F gets no ended event, while B behind it is served as
// usual.
TEST_F(TouchDispatchTest, HandlerMayDestroyItsOwnNode)
{
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    rec.single("B", back);
    auto* l = SingleTouchListener::create();
    l->onTouchBegan = [&, front](Touch*, Event*) {
        rec.journal.push_back("F");
        front->removeFromParent(); // the node (and its listener registration) goes now
        return true;
    };
    rec.dispatcher().addListener(l, front);
    send(TouchPhase::Began, {{1, {0, 0}}});
    send(TouchPhase::Ended, {{1, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"F", "B began 1", "B ended 1"}));
    EXPECT_EQ(rec.dispatcher().getListenerCount(), 1u);
}

TEST_F(TouchDispatchTest, ListenerAddedDuringDispatchServesFromTheNextEvent)
{
    Node* n = child(scene, 0);
    Node* later = child(scene, 1);
    auto* adder = SingleTouchListener::create();
    adder->onTouchBegan = [&](Touch*, Event*) {
        rec.journal.push_back("adder");
        // The count is 1 only at the first event, so N is added once. It is in front of the
        // adder's node, yet it must wait; at the second event it is served first.
        if (rec.dispatcher().getListenerCount() == 1) rec.single("N", later);
        return false;
    };
    rec.dispatcher().addListener(adder, n);
    send(TouchPhase::Began, {{1, {0, 0}}});
    EXPECT_EQ(rec.take(), Journal{"adder"});
    send(TouchPhase::Began, {{2, {0, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"N began 2", "adder"}));
}

// A handler that takes every listener away, itself included, mid-event:
// the listeners after it (single and multi) get nothing more, and everything
// is released once the dispatch is over (the fixture checks the live count).
TEST_F(TouchDispatchTest, RemovingEveryListenerFromAHandlerIsSafe)
{
    Node* back = child(scene, 0);
    Node* front = child(scene, 1);
    rec.single("B", back);
    rec.multi("M", back);
    auto* wiper = SingleTouchListener::create();
    wiper->onTouchBegan = [&](Touch*, Event*) {
        rec.journal.push_back("W");
        // Takes away the wiper as well, whose handler is still running and goes on to register N
        // and return a claim.
        rec.dispatcher().removeAllListeners();
        rec.single("N", back); // a new one waits for the next event
        return true;
    };
    rec.dispatcher().addListener(wiper, front);
    send(TouchPhase::Began, {{1, {0, 0}}});
    EXPECT_EQ(rec.take(), Journal{"W"});
    send(TouchPhase::Ended, {{1, {0, 0}}});
    EXPECT_EQ(rec.take(), Journal{}) << "the claim went with its listener";
    send(TouchPhase::Began, {{2, {0, 0}}});
    EXPECT_EQ(rec.take(), Journal{"N began 2"});
    // Only N is left, added after the wipe.
    EXPECT_EQ(rec.dispatcher().getListenerCount(), 1u);
}

// A node paused while it holds a claimed touch hears nothing of it until it
// is resumed; the touch goes on to reach it afterwards.
TEST_F(TouchDispatchTest, PausingANodeHoldsBackItsClaimedTouchUntilResumed)
{
    Node* n = child(scene, 0);
    rec.single("A", n);
    send(TouchPhase::Began, {{1, {0, 0}}});
    n->pause();
    send(TouchPhase::Moved, {{1, {1, 0}}});
    n->resume();
    // The move to x = 1 was sent during the pause and is lost, not replayed, so the journal has a
    // single moved. The claim itself survives the pause.
    send(TouchPhase::Moved, {{1, {2, 0}}});
    send(TouchPhase::Ended, {{1, {3, 0}}});
    EXPECT_EQ(rec.take(), (Journal{"A began 1", "A moved 1", "A ended 1"}));
}

// Once its listener is removed, the claimed touch goes on without any callback, not even a
// cancelled one. The later events for it must be harmless.
TEST_F(TouchDispatchTest, ClaimOfARemovedListenerEndsQuietly)
{
    Node* n = child(scene, 0);
    SingleTouchListener* l = rec.single("A", n);
    send(TouchPhase::Began, {{1, {0, 0}}});
    rec.dispatcher().removeListener(l);
    send(TouchPhase::Moved, {{1, {1, 0}}});
    send(TouchPhase::Ended, {{1, {2, 0}}});
    EXPECT_EQ(rec.take(), Journal{"A began 1"});
}

TEST_F(TouchDispatchTest, CancellingEverythingFromAHandlerIsSafe)
{
    Node* n = child(scene, 0);
    auto* l = SingleTouchListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch*, Event*) {
        rec.journal.push_back("moved");
        // The cancellation is delivered at once, nested in the moved event that is still under
        // way.
        rec.dispatcher().cancelAllTouches(); // a scene change from inside a handler
    };
    l->onTouchCancelled = [&](Touch* t, Event*) { rec.note("A", "cancelled", t); };
    rec.dispatcher().addListener(l, n);
    rec.multi("M", n);
    send(TouchPhase::Began, {{1, {0, 0}}});
    rec.take();
    send(TouchPhase::Moved, {{1, {1, 0}}});
    // After the nested cancel the outer event carries on, so M hears that touch 1 was cancelled
    // and then that it moved. A multi-touch handler has to cope with that order, and the touch
    // must remain usable until the outer dispatch ends.
    EXPECT_EQ(rec.take(), (Journal{"moved", "A cancelled 1", "M cancelled 1", "M moved 1"}));
    EXPECT_EQ(rec.dispatcher().getActiveTouchCount(), 0u);
}

} // namespace
} // namespace engine::test
