/*
 * Checks the order in which scenes leave, enter and are destroyed when the director changes scene,
 * directly or through a fade. Recording scenes write life-cycle calls and touches as "name.event"
 * into one journal shared by the scenes of a case, so the order between two scenes can be
 * compared. A request to replace the scene takes effect in a later frame, so cases step the loop
 * by counted frames of 1/60 s and look at the journal in between. The last test uses the director
 * without the fixture and checks when it agrees to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/Sequence.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// A scene that writes its life-cycle calls and the touches it gets.
class RecordingScene : public Scene {
public:
    static RecordingScene* create(std::string name, Journal* journal)
    {
        auto* s = new RecordingScene();
        s->name_ = std::move(name);
        s->journal_ = journal;
        return autoreleased(s, s->init());
    }
    void onEnter() override
    {
        Scene::onEnter();
        note("enter");
        auto* listener = SingleTouchListener::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            note("touch");
            return true;
        };
        Director::getInstance()->getTouchDispatcher()->addListener(listener, this);
    }
    void onEnterTransitionDidFinish() override
    {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override
    {
        Scene::onExitTransitionDidStart();
        note("leaving");
    }
    void onExit() override
    {
        // Written before the base class exits, as "enter" is written after it has entered, so both
        // notes fall inside the scene's time on stage.
        note("exit");
        Scene::onExit();
    }
    // The destructor writes too, so the journal must outlive the scene; the fixture owns it, and
    // TearDown destroys the instances while it still exists.
    ~RecordingScene() override { note("destroyed"); }

private:
    void note(const char* what) { journal_->push_back(name_ + "." + what); }
    std::string name_;
    Journal* journal_ = nullptr;
};

class SceneChange : public SceneTest {
protected:
    void tap() { director().touchBegan(0, Vec2(10, 10)), director().touchEnded(0, Vec2(10, 10)); }
    bool has(const std::string& entry) const
    {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    Journal journal;
};

TEST_F(SceneChange, FirstSceneEntersAtTheNextFrameAndFinishesAtOnce)
{
    director().runWithScene(RecordingScene::create("A", &journal));
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(journal, (Journal{"A.enter", "A.entered"}));
}

TEST_F(SceneChange, FadeExitsTheOldSceneAtTheMidpointBeforeTheNewOneEnters)
{
    show(RecordingScene::create("A", &journal));
    journal.clear();
    director().replaceScene(FadeTransition::create(0.8, RecordingScene::create("B", &journal)));
    frames(1); // the transition takes over; nothing has faded yet
    EXPECT_EQ(journal, (Journal{"A.leaving"}));
    EXPECT_TRUE(director().isInTransition());

    tap();
    frames(22); // 23 frames of fade in all: not yet black
    EXPECT_FALSE(has("A.exit"));
    frames(1); // frame 24 of the fade: 0.4 s, black
    EXPECT_EQ(journal, (Journal{"A.leaving", "A.exit", "A.destroyed", "B.enter"}));

    tap();
    // 24 frames to black and 24 back: 48 frames of 1/60 s are the 0.8 s, with the transition's
    // first frame counted in.
    frames(23);
    EXPECT_FALSE(has("B.entered"));
    frames(1); // 0.8 s
    EXPECT_EQ(journal.back(), "B.entered");
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(has("A.touch"));
    EXPECT_FALSE(has("B.touch")) << "no touch reaches either scene during the fade";

    // After the fade touches get through again, which shows that B's listener works and that the
    // silence above came from the fade.
    tap();
    EXPECT_EQ(journal.back(), "B.touch");
}

TEST_F(SceneChange, AFingerDownWhenTheFadeStartsIsCancelled)
{
    show(RecordingScene::create("A", &journal));
    director().touchBegan(3, Vec2(5, 5));
    EXPECT_EQ(director().getTouchDispatcher()->getActiveTouchCount(), 1u);
    director().replaceScene(FadeTransition::create(0.3, RecordingScene::create("B", &journal)));
    frames(1);
    // No touchEnded was sent for finger 3, so the start of the transition itself cleared it.
    EXPECT_EQ(director().getTouchDispatcher()->getActiveTouchCount(), 0u);
    frames(20);
    EXPECT_TRUE(has("B.entered"));
}

TEST_F(SceneChange, ReplaceFromInsideACallbackWaitsForTheNextFrame)
{
    auto* a = RecordingScene::create("A", &journal);
    show(a);
    bool stillAlive = false;
    // The delay of 0.05 s runs out in the third frame, so the request comes from inside the
    // running scene's own action.
    a->runAction(Sequence::create({Delay::create(0.05), Call::create([&] {
        director().replaceScene(RecordingScene::create("B", &journal));
        stillAlive = !has("A.destroyed"); // the asking scene is untouched so far
    })}));
    frames(3);
    EXPECT_TRUE(stillAlive);
    EXPECT_FALSE(has("A.exit")) << "the change waits for the next frame";
    frames(1);
    EXPECT_TRUE(has("A.destroyed"));
    // With no transition, B enters and finishes entering in the one frame that destroys A.
    EXPECT_EQ(journal.back(), "B.entered");
    auto exitAt = std::find(journal.begin(), journal.end(), "A.exit");
    auto enterAt = std::find(journal.begin(), journal.end(), "B.enter");
    EXPECT_LT(exitAt, enterAt);
}

TEST_F(SceneChange, AChangeAskedByTheIncomingSceneWaitsForTheFadesEnd)
{
    show(RecordingScene::create("A", &journal));
    director().replaceScene(FadeTransition::create(0.2, RecordingScene::create("B", &journal)));
    frames(8); // past the midpoint (6 frames): B is on stage and asks
    ASSERT_TRUE(has("B.enter"));
    director().replaceScene(RecordingScene::create("C", &journal));
    // Ten of the fade's 12 frames are now done, so B is still fading in and C has to wait.
    frames(2);
    EXPECT_FALSE(has("C.enter"));
    // Two more frames finish the fade; the others let C take over.
    frames(10);
    EXPECT_TRUE(has("B.entered"));
    EXPECT_TRUE(has("C.entered"));
    EXPECT_LT(std::find(journal.begin(), journal.end(), "B.exit"),
              std::find(journal.begin(), journal.end(), "C.enter"));
}

// Two quick taps on two buttons of a leaving screen ask twice; the scene
// changes once, to the first choice.
TEST_F(SceneChange, TheLeavingSceneChangesSceneOnce)
{
    struct Case {
        const char* name;
        int framesBeforeSecond; // after the first request
    };
    // A fade of 0.2 s is black after 6 frames, so 5 is the last count at which A is still on
    // stage.
    const Case cases[] = {
        {"both in one frame", 0},
        {"the second in the fade's first half", 3},
        {"the second just before the midpoint", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        logLines.clear();
        show(RecordingScene::create("A", &journal));
        director().replaceScene(FadeTransition::create(0.2, RecordingScene::create("B", &journal)));
        frames(c.framesBeforeSecond);
        director().replaceScene(FadeTransition::create(0.2, RecordingScene::create("C", &journal)));
        // Enough for the 12-frame fade to B, and for C to appear if its request had been kept.
        frames(30);
        EXPECT_TRUE(has("B.entered"));
        EXPECT_FALSE(has("C.enter"));
        EXPECT_TRUE(has("C.destroyed")) << "the dropped scene is not kept";
        EXPECT_TRUE(logged("Director::replaceScene: a scene change is under way; the request for a FadeTransition "
                           "is dropped"));
        // Once the change is made, the next one goes through.
        director().replaceScene(RecordingScene::create("D", &journal));
        frames(1);
        EXPECT_TRUE(has("D.entered"));
        // The next row needs a new director; draining the pool then lets go of autoreleased
        // objects left from this row before the journal is cleared.
        Director::destroyInstance();
        AutoreleasePool::getInstance()->drain();
    }
}

TEST_F(SceneChange, ShutdownDuringAFadeExitsWhatIsOnStage)
{
    show(RecordingScene::create("A", &journal));
    director().replaceScene(FadeTransition::create(0.8, RecordingScene::create("B", &journal)));
    frames(30); // past the midpoint: B is on stage
    // The fade lasts 48 frames, so B has entered but has not finished entering when the shutdown
    // comes.
    director().shutdown();
    EXPECT_TRUE(has("B.exit"));
    EXPECT_TRUE(has("B.destroyed"));
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(SceneChange, ReplacingTheRunningSceneWithItselfKeepsIt)
{
    auto* a = RecordingScene::create("A", &journal);
    show(a);
    director().replaceScene(a);
    // Two frames give a queued change time to happen, so the missing "A.exit" means the request
    // was refused.
    frames(2);
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_FALSE(has("A.exit"));
    EXPECT_TRUE(logged("already running"));
}

TEST_F(SceneChange, NullScenesAreRefused)
{
    EXPECT_EQ(FadeTransition::create(0.3, nullptr), nullptr);
    director().replaceScene(nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_TRUE(logged("FadeTransition: null incoming scene refused"));
    EXPECT_TRUE(logged("Director::replaceScene: null scene refused"));
}

} // namespace
} // namespace engine::test

// A platform whose app is not ended from inside (a browser page) turns end()
// off: a screen's "quit" then leaves the frame loop running.
TEST(DirectorEnd, EndIsIgnoredWhereThePlatformDoesNotAllowIt)
{
    engine::Director* director = engine::Director::getInstance();
    director->setEndAllowed(false);
    director->end();
    EXPECT_FALSE(director->isEnding());
    director->setEndAllowed(true);
    director->end();
    EXPECT_TRUE(director->isEnding());
    // No fixture cleans up here; without this the ending state would stay with the shared director
    // and reach later tests.
    engine::Director::destroyInstance();
}
