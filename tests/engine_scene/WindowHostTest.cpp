// The desktop window host under SDL's dummy video driver, fed with events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowHost.h"
#include "engine/scene/View.h"
#include "engine/scene/actions/MoveTo.h"

namespace engine::test {
namespace {

class WindowApp : public Application {
public:
    explicit WindowApp(std::vector<std::string>& journal) : journal_(journal) {}
    bool didFinishLaunching() override
    {
        Director* d = Director::getInstance();
        View* view = View::create("window test"); // the host's frame size
        view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
        d->setView(view);
        Scene* scene = Scene::create();
        marker = Node::create();
        scene->addChild(marker);
        auto* listener = SingleTouchListener::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            journal_.push_back("down " + std::to_string(t->getId()) + " " + where(t));
            if (downStartsASlide) marker->runAction(MoveTo::create(1.0, Vec2(100, 0)));
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) {
            journal_.push_back("move " + std::to_string(t->getId()) + " " + where(t));
            if (moveShifts) marker->setPosition(marker->getPositionX() + 1.f, 0.f); // a visible change
        };
        listener->onTouchEnded = [this](Touch* t, Event*) {
            journal_.push_back("up " + std::to_string(t->getId()) + " " + where(t));
        };
        d->getTouchDispatcher()->addListener(listener, scene);
        if (timerAt > 0.f) marker->scheduleOnce([this](float) { journal_.push_back("timer"); }, timerAt, "timer");
        d->runWithScene(scene);
        return true;
    }
    void didEnterBackground() override
    {
        journal_.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void willEnterForeground() override
    {
        journal_.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    // Whether a finger's move changes what is on screen.
    bool moveShifts = false;
    // Whether a finger's touch-down starts a 1 s slide of the marker.
    bool downStartsASlide = false;
    // A once-callback this many seconds after launch (0: none).
    float timerAt = 0.f;
    Node* marker = nullptr; // owned by the scene

private:
    static std::string where(const Touch* t)
    {
        return std::to_string(static_cast<int>(t->getLocation().x)) + "," +
               std::to_string(static_cast<int>(t->getLocation().y));
    }
    std::vector<std::string>& journal_;
};

void push(const SDL_Event& e)
{
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

void pushMouse(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.motion.which = which; // the same place in button events
    e.button.which = which;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

// A finger of a touch screen at (x, y) as a fraction of the window.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

void pushQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
}

void pushWindow(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

// A clock for the host's loop that gives one scripted time per reading (the
// loop reads it once as it starts, then before and after each wait) and can
// queue events at a reading, as the world would while the loop sleeps. Past
// the script it stays at its last time.
class ScriptedClock {
public:
    struct Reading {
        double time;
        std::function<void()> meanwhile = {};
    };
    explicit ScriptedClock(std::vector<Reading> readings) : readings_(std::move(readings)) {}

    std::function<double()> function()
    {
        return [this] {
            const Reading& r = readings_[std::min(next_, readings_.size() - 1)];
            if (next_ < readings_.size() && r.meanwhile) r.meanwhile();
            ++next_;
            return r.time;
        };
    }

private:
    std::vector<Reading> readings_;
    std::size_t next_ = 0;
};

class WindowHostEvents : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The software renderer: probing GL drivers under the dummy video
        // driver loads Mesa, whose own allocations the leak checker would report.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }

    // Starts a 640 x 960 window for `app` (320 x 480 points), queues what
    // `events` pushes and a quit, and runs the loop until the quit.
    template <typename Events>
    void runWindow(Events events)
    {
        WindowHost host(Size(640, 960));
        ASSERT_TRUE(host.start()) << (logLines.empty() ? "" : logLines.back());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        events();
        pushQuit();
        host.run();
    }
};

TEST_F(WindowHostEvents, MouseIsFingerZeroAndMinimisingIsTheBackground)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    {
        WindowHost host(Size(640, 960));
        ASSERT_TRUE(host.start()) << (logLines.empty() ? "" : logLines.back());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushMouse(SDL_MOUSEMOTION, 10, 10); // no button held: no touch
        pushMouse(SDL_MOUSEBUTTONDOWN, 200, 560);
        pushMouse(SDL_MOUSEMOTION, 220, 560);
        pushMouse(SDL_MOUSEBUTTONUP, 240, 560);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_HIDDEN);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        host.run();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"down 0 100,200", "move 0 110,200", "up 0 120,200", "background",
                                                 "foreground"}));
    EXPECT_EQ(Director::peekInstance(), nullptr) << "closing the window shuts the engine down";
}

// Fingers of a touch screen are real multi-touch beside the mouse: small ids
// from 1 that stay with a finger until it is lifted, places from the window's
// fractions through frame pixels to points; the mouse events SDL makes up
// from fingers, and the touches it makes up from the mouse, are not doubled.
TEST_F(WindowHostEvents, TouchScreenFingersAreMultiTouchBesideTheMouse)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    runWindow([] {
        pushFinger(SDL_FINGERDOWN, 5001, 0.25f, 0.5f);             // 160,480 px: finger 1
        pushMouse(SDL_MOUSEBUTTONDOWN, 160, 480, SDL_TOUCH_MOUSEID); // SDL's copy of it
        pushMouse(SDL_MOUSEBUTTONDOWN, 600, 100);                  // the mouse, beside it
        pushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.75f);                // finger 2
        pushFinger(SDL_FINGERDOWN, 5001, 0.1f, 0.1f, SDL_MOUSE_TOUCHID); // the mouse as a touch
        pushFinger(SDL_FINGERMOTION, 5001, 0.5f, 0.5f);
        pushMouse(SDL_MOUSEMOTION, 161, 481, SDL_TOUCH_MOUSEID);
        pushFinger(SDL_FINGERUP, 5001, 0.5f, 0.5f);
        pushFinger(SDL_FINGERMOTION, 5001, 0.6f, 0.5f); // lifted: ignored
        pushFinger(SDL_FINGERDOWN, 9000, 1.f, 0.f);     // takes the freed id 1
        pushFinger(SDL_FINGERUP, 77, 0.5f, 1.f);
        pushFinger(SDL_FINGERUP, 9000, 1.f, 0.f);
        pushMouse(SDL_MOUSEBUTTONUP, 600, 100);
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"down 1 80,240", "down 0 300,430", "down 2 160,120",
                                                 "move 1 160,240", "up 1 160,240", "down 1 320,480",
                                                 "up 2 160,0", "up 1 320,480", "up 0 300,430"}));
}

// The background cancels the fingers that are down: a finger still lifted
// after the return ends nothing, and the next one starts from id 1.
TEST_F(WindowHostEvents, BackgroundForgetsTheFingersDown)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    runWindow([] {
        pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
        pushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
        pushFinger(SDL_FINGERDOWN, 8, 0.f, 1.f);
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"down 1 160,240", "down 2 160,240", "background",
                                                 "foreground", "down 1 0,0"}));
}

// Idle costs nothing in the window: input that changes nothing draws no
// frame, a change is drawn.
TEST_F(WindowHostEvents, StillSceneIsNotRedrawnAndAChangeIs)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    std::uint64_t drawnAtStart = 0;
    std::uint64_t drawnStill = 0;
    {
        WindowHost host(Size(640, 960));
        ASSERT_TRUE(host.start());
        drawnAtStart = Director::getInstance()->getDrawnFrames();
        EXPECT_EQ(drawnAtStart, 1u) << "the first scene shows as the window opens";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int i = 0; i < 20; ++i) pushMouse(SDL_MOUSEMOTION, 10 + i, 10); // no button: no touch
        pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        pushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.6f); // moveShifts is off: nothing changes
        pushQuit();
        host.run();
        drawnStill = Director::getInstance()->getDrawnFrames();
    }
    EXPECT_EQ(drawnStill, drawnAtStart) << "nothing changed, nothing drawn";

    journal.clear();
    app.moveShifts = true;
    {
        WindowHost host(Size(640, 960));
        ASSERT_TRUE(host.start());
        const std::uint64_t before = Director::getInstance()->getDrawnFrames();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        pushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.6f);
        pushQuit();
        host.run();
        EXPECT_GT(Director::getInstance()->getDrawnFrames(), before) << "a change is drawn";
    }
}

// A touch that wakes the loop after a long idle sleep: the time asleep goes
// to the timers (the 3 s callback runs first), and a slide the touch starts
// begins from its start instead of jumping a long frame ahead.
TEST_F(WindowHostEvents, TimeAsleepReachesTheTimersButNotWhatTheWakingTouchStarts)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    app.downStartsASlide = true;
    app.timerAt = 3.f;
    ScriptedClock clock({{0.0}, {0.0}, {5.0}}); // start, before the wait, woken 5 s later
    float slid = -1.f;
    {
        WindowHost host(Size(640, 960), clock.function());
        ASSERT_TRUE(host.start());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        pushQuit();
        host.run();
        slid = app.marker->getPositionX();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"timer", "down 1 160,240"}));
    EXPECT_FLOAT_EQ(slid, 0.f) << "the slide's first frame comes at its start";
}

// The time in the background reaches neither timers nor actions: the frame
// after the return has no step.
TEST_F(WindowHostEvents, TimeInTheBackgroundIsNoFrameStep)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    double elapsed = -1.0;
    {
        ScriptedClock clock({{0.0},
                             {0.0},
                             {1.0}, // woken by the minimise after 1 s of a still scene
                             {1.0,
                              [] {
                                  pushWindow(SDL_WINDOWEVENT_RESTORED);
                                  pushQuit();
                              }},
                             {100.0}}); // restored 99 s later
        WindowHost host(Size(640, 960), clock.function());
        ASSERT_TRUE(host.start());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        host.run();
        elapsed = Director::getInstance()->getElapsedTime();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_DOUBLE_EQ(elapsed, 1.0);
}

} // namespace
} // namespace engine::test
