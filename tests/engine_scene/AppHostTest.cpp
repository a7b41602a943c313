/*
 * Drives the application host through launch, background, foreground and shutdown, and checks what
 * the application hears of it. A journal of strings, shared by the application and the scene it
 * starts, records the calls in order. The application registers itself when constructed, so it has
 * to exist before the host launches. Other tests cover the size given to views, failed launches
 * and the purge at shutdown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Application.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace engine::test {
namespace {

// An application that writes down what the engine asks of it.
class JournalApp : public Application {
public:
    // Keeps a reference to the journal, so the vector must outlive the application and its scene.
    // `launchResult` is what the launch handler will report.
    explicit JournalApp(std::vector<std::string>& journal, bool launchResult = true)
        : journal_(journal), launchResult_(launchResult)
    {
    }
    SurfaceAttributes getSurfaceAttributes() const override
    {
        SurfaceAttributes bits;
        bits.stencilBits = 1;
        return bits;
    }
    bool didFinishLaunching() override
    {
        journal_.push_back("launch");
        // A scene that notes its exit before passing the call on, so the order against other
        // entries can be checked.
        struct Stage : Scene {
            std::vector<std::string>* journal = nullptr;
            void onExit() override
            {
                journal->push_back("scene exit");
                Scene::onExit();
            }
        };
        auto* stage = new Stage();
        // Set before the scene runs, since onExit writes through this pointer.
        stage->journal = &journal_;
        Director::getInstance()->runWithScene(autoreleased(stage, stage->init()));
        return launchResult_;
    }
    void didEnterBackground() override { journal_.push_back("background"); }
    void willEnterForeground() override { journal_.push_back("foreground"); }

private:
    std::vector<std::string>& journal_;
    bool launchResult_;
};

using Lifecycle = SceneTest;

TEST_F(Lifecycle, TheApplicationRegistersItselfAndIsToldEachChangeOnce)
{
    std::vector<std::string> journal;
    {
        // The inner block ends the application's life before the last check, which expects the
        // registration to be gone with it.
        JournalApp app(journal);
        EXPECT_EQ(Application::getInstance(), &app);
        AppHost host("t", Size(720, 1280));
        EXPECT_EQ(host.getSurfaceAttributes().stencilBits, 1);
        host.enterBackground(); // not launched yet: nothing to tell
        ASSERT_TRUE(host.launch());
        // The application made no view of its own: the host gave it one.
        EXPECT_EQ(Director::getInstance()->getView()->getFrameSize(), Size(720, 1280));
        host.enterBackground();
        host.enterBackground();
        host.enterForeground();
        host.enterForeground();
        // The early background call left no entry, and neither did the repeated ones.
        EXPECT_EQ(journal, (std::vector<std::string>{"launch", "background", "foreground"}));
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(Lifecycle, AViewTheApplicationMakesTakesTheHostFrame)
{
    struct ViewApp : Application {
        bool didFinishLaunching() override
        {
            // Made without a size; the host's 800 x 800 must reach it all the same.
            Director::getInstance()->setView(View::create("Orvex Game"));
            return true;
        }
        void didEnterBackground() override {}
        void willEnterForeground() override {}
    } app;
    AppHost host("t", Size(800, 800));
    ASSERT_TRUE(host.launch());
    EXPECT_EQ(director().getView()->getTitle(), "Orvex Game");
    EXPECT_EQ(director().getView()->getFrameSize(), Size(800, 800));
    // The frame size is set on the class and not on one view, so the default is put back for the
    // tests that follow.
    View::setPlatformFrameSize(View::kDefaultFrameSize);
}

TEST_F(Lifecycle, LaunchFailuresAreLogged)
{
    AppHost nobody("t", Size(640, 960));
    // Nothing has been constructed to register, so the launch fails with a log line and does not
    // crash.
    EXPECT_FALSE(nobody.launch());
    EXPECT_TRUE(logged("no application is registered"));

    std::vector<std::string> journal;
    // Registers like any other application, but its launch handler returns false, which the host
    // must pass on as its own result.
    JournalApp failing(journal, false);
    AppHost host("t", Size(640, 960));
    EXPECT_FALSE(host.launch());
    EXPECT_TRUE(logged("launch handler failed"));
}

TEST_F(Lifecycle, ShutdownExitsTheSceneThenPurgesTheCaches)
{
    std::vector<std::string> journal;
    JournalApp app(journal);
    AppHost host("t", Size(640, 960));
    ASSERT_TRUE(host.launch());
    director().mainLoop(kStep);
    std::vector<std::uint8_t> px(16 * 16 * 4, 200);
    // Gives the frame cache something to lose, so that the count of 0 after shutdown proves a
    // purge.
    FrameCache::getInstance()->addFrame("f", SpriteFrame::create(Texture::createWithPixels(px.data(), 16, 16),
                                                             Rect(0, 0, 16, 16)));
    host.shutdown();
    // The last entry, so nothing was reported to the application after its scene left.
    EXPECT_EQ(journal.back(), "scene exit");
    EXPECT_EQ(FrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(Director::peekInstance(), nullptr);
    host.shutdown(); // a second time does nothing
}

} // namespace
} // namespace engine::test
