// The desktop window host under SDL's dummy video driver, fed with events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/input/SingleTouchListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowHost.h"
#include "engine/scene/View.h"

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
        auto* listener = SingleTouchListener::create();
        listener->onTouchBegan = [this](Touch* t, Event*) {
            journal_.push_back("down " + std::to_string(t->getId()) + " " + where(t));
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { journal_.push_back("move " + where(t)); };
        listener->onTouchEnded = [this](Touch* t, Event*) { journal_.push_back("up " + where(t)); };
        d->touchDispatcher()->addListener(listener, scene);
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

void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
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

void pushWindow(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

using WindowHostEvents = SceneTest;

TEST_F(WindowHostEvents, MouseIsFingerZeroAndMinimisingIsTheBackground)
{
    std::vector<std::string> journal;
    WindowApp app(journal);
    // The software renderer: probing GL drivers under the dummy video driver
    // loads Mesa, whose own allocations the leak checker would report.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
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
    EXPECT_EQ(journal, (std::vector<std::string>{"down 0 100,200", "move 110,200", "up 120,200", "background",
                                                 "foreground"}));
    EXPECT_EQ(Director::peekInstance(), nullptr) << "closing the window shuts the engine down";
}

} // namespace
} // namespace engine::test
