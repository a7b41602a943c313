// The input layer: which finger it follows, the touch-status quarters, and
// what reaches the board while play runs.
#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/InputLayer.h"
#include "tests/game_play/FakeScreens.h"
#include "tests/game_play/PlayTestEnv.h"

namespace {

// A board that writes down what the input layer tells it.
class RecordingBoard : public GameLayer {
public:
    // Builds a real board in normal mode with an empty second argument; the result of init() goes
    // to autoreleased() along with the pointer.
    static RecordingBoard* create(GameLayerDelegate* delegate)
    {
        auto* board = new RecordingBoard();
        return engine::autoreleased(board, board->init(GameModeNormal, {}, delegate));
    }

    // The touch overrides do not call the base class, so no puzzle logic runs and the list holds
    // just what was sent, in order.
    void touchBegan(int id, engine::Vec2 p) override { calls.push_back("began " + where(id, p)); }
    void touchMoved(int id, engine::Vec2 p) override { calls.push_back("moved " + where(id, p)); }
    void touchEnded(int id, engine::Vec2 p) override
    {
        // Written down before the hook runs, so the release is on record even when the hook ends
        // the game.
        calls.push_back("ended " + where(id, p));
        if (onEnded) onEnded();
    }
    void touchCancelled(int id) override { calls.push_back("cancelled " + std::to_string(id)); }
    // Statuses are recorded as numbers; in the expectations below 0 is none, 1 is left and 2 is
    // right.
    void touchStatusDidChanged(_TouchStatus status) override { calls.push_back("status " + std::to_string(status)); }

    std::vector<std::string> calls;
    // Empty unless a test sets it. It lets a test change the game's state in the middle of a
    // release, before the input layer gets control back.
    std::function<void()> onEnded;

private:
    // "finger x,y"
    static std::string where(int id, engine::Vec2 p)
    {
        // Coordinates are cut to whole numbers, so forwarded touches in these tests use whole
        // points to keep the strings exact.
        return std::to_string(id) + " " + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y));
    }
};

using Calls = std::vector<std::string>;

// Runs a real InputLayer in a running scene, so touches come through the engine's dispatcher. The
// layer finds the board through its delegate, the fake game, whose board and end flags the tests
// change at will.
class InputLayerTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        board = RecordingBoard::create(&screen);
        ASSERT_NE(board, nullptr);
        input = InputLayer::create();
        ASSERT_NE(input, nullptr);
        game.board = board;
        input->setDelegate(&game);
        scene = engine::Scene::create();
        scene->addChild(board, 1, 1);
        scene->addChild(input, 2, 2);
        // Last, so that the board, the delegate and both layers are in place before the scene can
        // receive a touch.
        runScene(scene);
    }

    FakeScreen screen;
    FakeGame game;
    // The scene holds both layers once they are added; these pointers are only borrowed.
    RecordingBoard* board = nullptr;
    InputLayer* input = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(InputLayerTest, TheStatusIsTheLowerQuarterUnderTheFinger)
{
    struct Case {
        engine::Vec2 p;
        _TouchStatus status;
    };
    // The edges belong to the quarters: x = 160 is still left and 160.5 is right, y = 240 still
    // counts and 240.5 does not, and x = 320 is the last point on the right.
    const Case cases[] = {
        {{0.f, 0.f}, TouchStatusLeft},     {{160.f, 240.f}, TouchStatusLeft},  {{160.f, 0.f}, TouchStatusLeft},
        {{160.5f, 240.f}, TouchStatusRight}, {{320.f, 0.f}, TouchStatusRight}, {{100.f, 240.5f}, TouchStatusNone},
        {{300.f, 479.f}, TouchStatusNone},  {{320.5f, 10.f}, TouchStatusNone},
    };
    for (const Case& c : cases) {
        input->setTouchStatus(c.p);
        EXPECT_EQ(input->getTouchStatus(), c.status) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(InputLayerTest, AStatusIsSentAtTouchDownThenOnlyWhenItChanges)
{
    down(3, {100.f, 400.f});
    move(3, {100.f, 200.f});
    move(3, {120.f, 100.f});
    move(3, {200.f, 100.f});
    move(3, {250.f, 50.f});
    up(3, {250.f, 50.f});
    // The touch down at y = 400 sends status 0 although nothing was set before. A new status goes
    // out ahead of the move that caused it, and the move to 120,100 stays in the left quarter and
    // sends none. At the release the order turns round: the end comes first, then status 0.
    EXPECT_EQ(board->calls, (Calls{"status 0", "began 3 100,400", "status 1", "moved 3 100,200", "moved 3 120,100",
                                   "status 2", "moved 3 200,100", "moved 3 250,50", "ended 3 250,50", "status 0"}));
    EXPECT_EQ(input->getTouchStatus(), TouchStatusNone);
}

// The board decides which finger owns a drag, so it hears every finger; the
// status follows the last finger down only.
TEST_F(InputLayerTest, EveryFingerReachesTheBoardAndTheLastDownIsFollowed)
{
    down(0, {50.f, 50.f});
    down(1, {60.f, 60.f});
    move(0, {200.f, 50.f});
    up(0, {200.f, 50.f});
    move(1, {80.f, 60.f});
    up(1, {80.f, 60.f});
    // Finger 0 moves to x = 200, in the right quarter, but finger 1 is followed by then, so
    // neither that move nor its release sends a status. The second touch down repeats status 1
    // although it has not changed.
    EXPECT_EQ(board->calls, (Calls{"status 1", "began 0 50,50", "status 1", "began 1 60,60", "moved 0 200,50",
                                   "ended 0 200,50", "moved 1 80,60", "ended 1 80,60", "status 0"}));
}

TEST_F(InputLayerTest, TouchesOfOneEventAllTouchDownAndTheLastIsFollowed)
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // Dispatched directly because the event has to carry both fingers, while down() takes one
    // finger per call.
    dispatcher->dispatch(engine::TouchPhase::Began, {{4, {10.f, 10.f}}, {5, {200.f, 20.f}}});
    dispatcher->dispatch(engine::TouchPhase::Moved, {{4, {12.f, 10.f}}, {5, {210.f, 20.f}}});
    EXPECT_EQ(board->calls,
              (Calls{"status 1", "began 4 10,10", "status 2", "began 5 200,20", "moved 4 12,10", "moved 5 210,20"}));
    // Both fingers went down in one event, and each sent its own status first; the later one in
    // the list is kept.
    EXPECT_EQ(input->getTouchId(), 5);
}

TEST_F(InputLayerTest, ACancelReachesTheBoardAndTheNextTouchIsFollowed)
{
    down(0, {50.f, 50.f});
    down(1, {60.f, 60.f});
    cancel(0, {50.f, 50.f}); // not the followed finger: no status
    cancel(1, {60.f, 60.f});
    down(2, {60.f, 300.f});
    // The first "status 0" comes from cancelling the followed finger 1. The second belongs to the
    // touch down of finger 2 at y = 300, above the quarters, and is sent although the status was
    // already none.
    EXPECT_EQ(board->calls, (Calls{"status 1", "began 0 50,50", "status 1", "began 1 60,60", "cancelled 0",
                                   "cancelled 1", "status 0", "status 0", "began 2 60,300"}));
    EXPECT_EQ(input->getTouchStatus(), TouchStatusNone);
}

TEST_F(InputLayerTest, NothingReachesTheBoardOnceTheGameIsOverOrCleared)
{
    for (bool over : {true, false}) {
        // One flag at a time, so each of them has to stop the touches by itself.
        game.gameOver = over;
        game.cleared = !over;
        board->calls.clear();
        down(0, {50.f, 50.f});
        move(0, {60.f, 50.f});
        up(0, {60.f, 50.f});
        EXPECT_TRUE(board->calls.empty()) << (over ? "game over" : "cleared");
    }
}

TEST_F(InputLayerTest, TheReleaseThatEndsPlaySendsNoFinalStatus)
{
    // The hook runs inside touchEnded, so the game is already over when the input layer would send
    // its closing "status 0".
    board->onEnded = [this] { game.gameOver = true; };
    down(0, {50.f, 50.f});
    up(0, {50.f, 50.f});
    EXPECT_EQ(board->calls, (Calls{"status 1", "began 0 50,50", "ended 0 50,50"}));
}

TEST_F(InputLayerTest, WithoutABoardTheStatusIsStillKept)
{
    // The delegate stays in place and only its board is missing, which is a different path from
    // having no delegate at all.
    game.board = nullptr;
    down(0, {250.f, 50.f});
    EXPECT_EQ(input->getTouchStatus(), TouchStatusRight);
    up(0, {250.f, 50.f});
    EXPECT_EQ(input->getTouchStatus(), TouchStatusNone);
    EXPECT_TRUE(board->calls.empty());
}

TEST_F(InputLayerTest, WithoutADelegateNothingIsForwarded)
{
    input->setDelegate(nullptr);
    down(0, {250.f, 50.f});
    move(0, {100.f, 50.f});
    up(0, {100.f, 50.f});
    EXPECT_TRUE(board->calls.empty());
    EXPECT_EQ(input->getTouchStatus(), TouchStatusNone);
}

TEST_F(InputLayerTest, LeavingTheSceneRemovesItsListener)
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    // Compared with a count taken beforehand, so listeners other than this one do not matter.
    const std::size_t before = dispatcher->getListenerCount();
    // Keeps the layer alive past its removal, so the listener must go because the layer left the
    // scene and not because it was destroyed.
    input->retain();
    scene->removeChild(input);
    EXPECT_EQ(dispatcher->getListenerCount(), before - 1);
    input->release();
    // A point in the left quarter, where a layer still listening would have sent a status and a
    // touch.
    down(0, {50.f, 50.f});
    EXPECT_TRUE(board->calls.empty());
}

} // namespace
