// The desktop window host under SDL's dummy video driver, fed with events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/KeyListener.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowHost.h"
#include "engine/scene/ColorLayer.h"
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
        // Something to see: a square at the frame's bottom-left corner, half
        // of it off the frame.
        ColorLayer* square = ColorLayer::create(Color4B{255, 0, 0, 255}, 40, 40);
        square->setPosition(-20.f, 0.f);
        marker->addChild(square);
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
        listener->onTouchCancelled = [this](Touch* t, Event*) {
            journal_.push_back("cancel " + std::to_string(t->getId()));
        };
        d->getTouchDispatcher()->addListener(listener, scene);
        auto* keys = KeyListener::create();
        keys->onKeyPressed = [this](const KeyEvent& k) {
            journal_.push_back(std::string("key ") + (k.isShift() ? "shift+" : "") + KeyEvent::nameOf(k.getKey()) +
                               (k.isRepeat() ? " again" : ""));
            return k.getKey() != KeyCode::Escape || usesEscape;
        };
        d->getKeyDispatcher()->addListener(keys, scene);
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
    // Whether the scene uses Escape (else it ends the run).
    bool usesEscape = false;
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

void pushKey(SDL_Keycode key, bool down = true, Uint16 mod = KMOD_NONE, bool repeat = false)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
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
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start()) << (logLines.empty() ? "" : logLines.back());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        events(host);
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
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start()) << (logLines.empty() ? "" : logLines.back());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The 640 x 960 frame opens in a 512 x 768 window on the dummy
        // display's 1024 x 768: window units are 1.25 frame pixels.
        pushMouse(SDL_MOUSEMOTION, 10, 10); // no button held: no touch
        pushMouse(SDL_MOUSEBUTTONDOWN, 160, 448);
        pushMouse(SDL_MOUSEMOTION, 176, 448);
        pushMouse(SDL_MOUSEBUTTONUP, 192, 448);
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
    runWindow([](WindowHost&) {
        pushFinger(SDL_FINGERDOWN, 5001, 0.25f, 0.5f);             // 160,480 px: finger 1
        pushMouse(SDL_MOUSEBUTTONDOWN, 128, 384, SDL_TOUCH_MOUSEID); // SDL's copy of it
        pushMouse(SDL_MOUSEBUTTONDOWN, 480, 80);                   // the mouse, beside it (600,100 px)
        pushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.75f);                // finger 2
        pushFinger(SDL_FINGERDOWN, 5001, 0.1f, 0.1f, SDL_MOUSE_TOUCHID); // the mouse as a touch
        pushFinger(SDL_FINGERMOTION, 5001, 0.5f, 0.5f);
        pushMouse(SDL_MOUSEMOTION, 129, 385, SDL_TOUCH_MOUSEID);
        pushFinger(SDL_FINGERUP, 5001, 0.5f, 0.5f);
        pushFinger(SDL_FINGERMOTION, 5001, 0.6f, 0.5f); // lifted: ignored
        pushFinger(SDL_FINGERDOWN, 9000, 1.f, 0.f);     // takes the freed id 1
        pushFinger(SDL_FINGERUP, 77, 0.5f, 1.f);
        pushFinger(SDL_FINGERUP, 9000, 1.f, 0.f);
        pushMouse(SDL_MOUSEBUTTONUP, 480, 80);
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
    runWindow([](WindowHost&) {
        pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
        pushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
        pushFinger(SDL_FINGERDOWN, 8, 0.f, 1.f);
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"down 1 160,240", "down 2 160,240", "cancel 1", "cancel 2",
                                                 "background", "foreground", "down 1 0,0"}));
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
        host.acceptVirtualDisplay(true);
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
        host.acceptVirtualDisplay(true);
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
        host.acceptVirtualDisplay(true);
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
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        host.run();
        elapsed = Director::getInstance()->getElapsedTime();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_DOUBLE_EQ(elapsed, 1.0);
}

// The window's making may hide it and show it again (an X server with no
// window manager does, so that a stage opened straight away came up paused):
// such events in the loop's first round, or a hide that SDL has already seen
// undone when its event is read, are no trip to the background.
TEST_F(WindowHostEvents, StartUpHideAndShowIsNoTripToTheBackground)
{
    struct Case {
        const char* what;
        std::function<void(SDL_Window*)> making;
    };
    const std::vector<Case> cases = {
        {"shown, hidden, shown, as pushed events (SDL still sees the window shown)",
         [](SDL_Window*) {
             pushWindow(SDL_WINDOWEVENT_SHOWN);
             pushWindow(SDL_WINDOWEVENT_HIDDEN);
             pushWindow(SDL_WINDOWEVENT_SHOWN);
         }},
        {"hidden and shown again by SDL", [](SDL_Window* w) {
             SDL_HideWindow(w);
             SDL_ShowWindow(w);
         }},
        {"hidden by SDL, its showing still to come", [](SDL_Window* w) {
             SDL_HideWindow(w);
             pushWindow(SDL_WINDOWEVENT_SHOWN);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        WindowApp app(journal);
        runWindow([&](WindowHost& host) {
            c.making(host.getSdlWindow());
            pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        });
        EXPECT_EQ(journal, (std::vector<std::string>{"down 1 160,240"})) << c.what;
    }
}

// Once the loop has read its first round, a window hidden (unmapped: another
// workspace, some minimisers) is the background and showing it the return.
TEST_F(WindowHostEvents, WindowHiddenAfterStartUpIsTheBackground)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    SDL_Window* window = nullptr;
    ScriptedClock clock({{0.0},
                         {0.0},
                         {0.1}, // the first round: a finger
                         {0.2, [&] { SDL_HideWindow(window); }},
                         {0.3},
                         {0.4,
                          [&] {
                              SDL_ShowWindow(window);
                              pushQuit();
                          }},
                         {0.5}});
    {
        WindowHost host(Size(640, 960), clock.function());
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start());
        window = host.getSdlWindow();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        host.run();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"down 1 160,240", "cancel 1", "background", "foreground"}));
}

// The frame keeps its size whatever the window's: drawn uniformly scaled
// and centred, with bars. A touch-down in a bar reaches no one, one on the
// frame reaches the point drawn under it, and a finger already down that
// strays into a bar stays on the frame's edge. Window units are pixels here.
TEST_F(WindowHostEvents, ResizedWindowLetterboxesTheFrameAndMapsTouchesOntoIt)
{
    struct Case {
        int width, height; // the window
        std::vector<std::pair<int, int>> bars; // touch-downs that must be dropped
        std::pair<int, int> onFrame;            // a touch-down on the frame...
        const char* expected;                   // ...at this point (frame 640 x 960, 2 pixels a point)
        std::pair<int, int> strayTo;            // then a move into a bar...
        const char* clamped;                    // ...held at the frame's edge
    };
    const std::vector<Case> cases = {
        // Wide: 0.5 window pixels a frame pixel, the frame 320 wide at x 340..660.
        {1000, 480, {{100, 200}, {339, 10}, {661, 470}}, {440, 200}, "100,280", {50, 200}, "0,280"},
        // Tall: the frame 480 high at y 480..960.
        {320, 1440, {{50, 100}, {300, 479}, {10, 961}}, {50, 580}, "50,380", {50, 1400}, "50,0"},
        // The frame's own shape, larger: no bars, 2 window pixels a frame pixel.
        {1280, 1920, {}, {400, 1000}, "100,230", {1300, 1000}, "320,230"},
        // Off the frame's shape by a pixel: a bar of one pixel, the frame at x 1..321.
        {321, 480, {{0, 240}}, {161, 240}, "160,240", {321, 0}, "320,480"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        WindowApp app(journal);
        runWindow([&](WindowHost& host) {
            SDL_SetWindowSize(host.getSdlWindow(), c.width, c.height);
            for (auto [x, y] : c.bars) {
                pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
                pushMouse(SDL_MOUSEBUTTONUP, x, y);
            }
            pushMouse(SDL_MOUSEBUTTONDOWN, c.onFrame.first, c.onFrame.second);
            pushMouse(SDL_MOUSEMOTION, c.strayTo.first, c.strayTo.second);
            pushMouse(SDL_MOUSEBUTTONUP, c.strayTo.first, c.strayTo.second);
        });
        const std::vector<std::string> expected = {std::string("down 0 ") + c.expected,
                                                   std::string("move 0 ") + c.clamped,
                                                   std::string("up 0 ") + c.clamped};
        EXPECT_EQ(journal, expected) << "window " << c.width << "x" << c.height;
    }
}

// By default the frame is the largest of the design's shape (2 : 3) that
// fits the display, an exact multiple so that the game's 320 points across
// give 480 points down; a frame asked for is kept even where the window
// must be smaller.
TEST_F(WindowHostEvents, FrameFitsTheDisplayUnlessOneIsAskedFor)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    {
        WindowHost host;
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start());
        SDL_Rect usable{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        const Size frame = host.getFrameSize();
        EXPECT_LE(frame.height, static_cast<float>(usable.h));
        EXPECT_GT(frame.height + 3.f, static_cast<float>(usable.h)) << "the largest that fits";
        EXPECT_FLOAT_EQ(frame.width * 3.f, frame.height * 2.f);
        EXPECT_EQ(Director::getInstance()->getWinSize().height, 480.f);
    }
    {
        WindowHost host(Size(640, 960));
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start());
        EXPECT_EQ(host.getFrameSize().height, 960.f);
        int w = 0, h = 0;
        SDL_GetWindowSize(host.getSdlWindow(), &w, &h);
        EXPECT_LE(h, 768) << "the window fits the dummy display";
        int minWidth = 0, minHeight = 0;
        SDL_GetWindowMinimumSize(host.getSdlWindow(), &minWidth, &minHeight);
        EXPECT_EQ(minWidth, w / 4) << "set once the first frame is shown";
        EXPECT_EQ(minHeight, h / 4);
    }
}

// The host reads keys, not typed text: Xlib is told of no compose table to
// parse at the launch, unless the player names one.
TEST(WindowHostCompose, NoComposeTableUnlessThePlayerNamesOne)
{
    const char* before = std::getenv("XCOMPOSEFILE");
    const std::string kept = before ? before : "";
    unsetenv("XCOMPOSEFILE");
    { WindowHost host; }
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    { WindowHost host; }
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/player/.XCompose");
    if (before) setenv("XCOMPOSEFILE", kept.c_str(), 1);
    else unsetenv("XCOMPOSEFILE");
}

// Losing the focus cancels what is held (its release goes to another
// window); the next press starts afresh.
TEST_F(WindowHostEvents, FocusLossCancelsEveryFingerDown)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    runWindow([](WindowHost&) {
        pushMouse(SDL_MOUSEBUTTONDOWN, 256, 384);
        pushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        pushMouse(SDL_MOUSEMOTION, 200, 384);
        pushMouse(SDL_MOUSEBUTTONUP, 200, 384);
        pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
        pushMouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    });
    ASSERT_EQ(journal.size(), 5u) << ::testing::PrintToString(journal);
    EXPECT_EQ(journal[0], "down 0 160,240");
    EXPECT_EQ(journal[1], "down 1 160,240");
    // Both are cancelled, in the dispatcher's order of ids.
    EXPECT_EQ((std::vector<std::string>{journal[2], journal[3]}), (std::vector<std::string>{"cancel 0", "cancel 1"}));
    EXPECT_EQ(journal[4], "down 0 0,480");
}

// The keys the game knows reach the scene's key listeners with Shift and
// auto-repeat; others do not. An Escape the scene does not use ends the
// run, as closing the window would.
TEST_F(WindowHostEvents, KeysReachTheSceneAndAnUnusedEscapeQuits)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    app.usesEscape = true;
    runWindow([](WindowHost&) {
        pushKey(SDLK_LEFT);
        pushKey(SDLK_LEFT, false);
        pushKey(SDLK_UP, true, KMOD_LSHIFT);
        pushKey(SDLK_UP, true, KMOD_LSHIFT, true);
        pushKey(SDLK_KP_ENTER);
        pushKey(SDLK_a); // no use to the game
        pushKey(SDLK_SPACE);
        pushKey(SDLK_ESCAPE); // used by the scene: the run goes on
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"key left", "key shift+up", "key shift+up again", "key enter",
                                                 "key space", "key escape"}));

    journal.clear();
    app.usesEscape = false;
    {
        WindowHost host(Size(640, 960));
        host.acceptVirtualDisplay(true);
        ASSERT_TRUE(host.start());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushKey(SDLK_ESCAPE);
        pushKey(SDLK_DOWN); // never read: the run has ended
        host.run();
        EXPECT_TRUE(Director::getInstance()->isEnding());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"key escape"}));
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// Drawing in software, the window keeps its frame and repaints only what
// changed, except after a resize or an exposure: the window's pixels may be
// new then (SDL makes the window's surface anew on a resize, even one undone
// before the next frame), so the whole window is repainted. The frame stays
// inside its letterbox: the bars stay black.
TEST_F(WindowHostEvents, SoftwareWindowRepaintsAllAfterAResizeOrAnExposure)
{
    struct Case {
        const char* what;
        std::function<void(SDL_Window*)> meanwhile; // after a visible move
        bool whole;                                 // the last frame repaints the whole window
    };
    const std::vector<Case> cases = {
        {"a move alone", [](SDL_Window*) {}, false},
        {"an exposure", [](SDL_Window*) { pushWindow(SDL_WINDOWEVENT_EXPOSED); }, true},
        {"a resize", [](SDL_Window* w) { SDL_SetWindowSize(w, 1000, 960); }, true},
        {"a resize undone", [](SDL_Window* w) {
             SDL_SetWindowSize(w, 1000, 960);
             SDL_SetWindowSize(w, 640, 960);
         }, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        WindowApp app(journal);
        app.moveShifts = true;
        WindowHost host(Size(640, 960));
        host.acceptVirtualDisplay(true);
        host.setRendererRequest(RendererChoice::Request::Software);
        ASSERT_TRUE(host.start());
        EXPECT_TRUE(logged("Renderer: SDL's \"software\" renderer for the window (asked for software)"));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        pushFinger(SDL_FINGERMOTION, 1, 0.5f, 0.6f); // the marker moves a point right
        c.meanwhile(host.getSdlWindow());
        pushQuit();
        host.run();
        const Rect repaint = Director::getInstance()->getLastRepaint();
        EXPECT_EQ(repaint == Rect(0, 0, 320, 480), c.whole) << c.what;
        EXPECT_FALSE(repaint.isEmpty()) << c.what << ": the move is drawn";

        // The square (x -40..42 frame pixels, the bottom 80 rows) shows on
        // the frame only; the bar beside it stays black. (The window opens
        // smaller than the frame where the display is small.)
        SDL_Renderer* sdl = SDL_GetRenderer(host.getSdlWindow());
        int width = 0, height = 0;
        ASSERT_EQ(SDL_GetRendererOutputSize(sdl, &width, &height), 0);
        const double scale = std::min(width / 640.0, height / 960.0);
        const int left = static_cast<int>(std::lround((width - 640 * scale) / 2)); // the frame's edges
        const int bottom = static_cast<int>(std::lround((height + 960 * scale) / 2));
        std::vector<Uint32> row(static_cast<std::size_t>(width));
        const SDL_Rect line{0, bottom - static_cast<int>(10 * scale), width, 1};
        ASSERT_EQ(SDL_RenderReadPixels(sdl, &line, SDL_PIXELFORMAT_ARGB8888, row.data(), width * 4), 0)
            << SDL_GetError();
        const auto at = [&](double x) { return row[static_cast<std::size_t>(std::lround(x))]; };
        EXPECT_EQ(at(left + 20 * scale), 0xFFFF0000u) << c.what << ": the square";
        EXPECT_EQ(at(left + 60 * scale), 0xFF000000u) << c.what << ": beside it";
        if (left > 2) {
            EXPECT_EQ(at(left - 2), 0xFF000000u) << c.what << ": the bar";
        }
    }
}

} // namespace
} // namespace engine::test
