/*
 * Drives the registered Application and the Director through one run. The launch handler must have
 * succeeded before enterBackground or key does anything, and flags keep repeated calls from acting
 * twice. Touch cancellation and keys go on to the Director, while launch and background changes
 * are reported to the Application.
 */
#include "engine/platform/AppHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

AppHost::AppHost(const char* title, Size frameSize) : title_(title), frameSize_(frameSize)
{
    View::setPlatformFrameSize(frameSize);
}

AppHost::~AppHost() { shutdown(); }

void AppHost::setFrameSize(Size frameSize)
{
    frameSize_ = frameSize;
    View::setPlatformFrameSize(frameSize);
}

SurfaceAttributes AppHost::getSurfaceAttributes() const
{
    const Application* app = Application::getInstance();
    return app ? app->getSurfaceAttributes() : SurfaceAttributes{};
}

bool AppHost::launch()
{
    Application* app = Application::getInstance();
    if (!app) {
        ENGINE_LOG_ERROR("AppHost: no application is registered; nothing to launch");
        return false;
    }
    if (launched_) return true;
    // A failed handler leaves launched_ false, so a later launch() calls it again.
    launched_ = app->didFinishLaunching();
    if (!launched_) {
        ENGINE_LOG_ERROR("AppHost: the application's launch handler failed");
        return false;
    }
    Director* director = Director::getInstance();
    if (!director->getView()) {
        ENGINE_LOG_INFO("AppHost: the application made no view; using a %gx%g one",
                        static_cast<double>(frameSize_.width), static_cast<double>(frameSize_.height));
        if (View* view = View::create(title_, frameSize_)) director->setView(view);
    }
    return director->getView() != nullptr;
}

void AppHost::enterBackground()
{
    if (background_ || !launched_) return;
    background_ = true;
    Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
    if (Application* app = Application::getInstance()) app->didEnterBackground();
}

void AppHost::enterForeground()
{
    // background_ is set only after a launch, so the application never hears of a return without a
    // departure.
    if (!background_) return;
    background_ = false;
    if (Application* app = Application::getInstance()) app->willEnterForeground();
}

void AppHost::loseFocus()
{
    if (Director* director = Director::peekInstance()) director->getTouchDispatcher()->cancelAllTouches();
}

void AppHost::key(const KeyEvent& key)
{
    Director* director = Director::peekInstance();
    if (!director || !launched_) return;
    // Asked before the key is dispatched, because handling the key could change the answer.
    const bool reached = director->acceptsInput();
    const bool used = director->dispatchKey(key);
    // Repeats are excluded so that holding down an Escape that has just closed something does not
    // go on to end the run.
    if (reached && !used && key.isPressed() && !key.isRepeat() && key.getKey() == KeyCode::Escape) director->end();
}

void AppHost::shutdown()
{
    // The destructor calls this too, so an explicit shutdown followed by destruction tears down
    // once.
    if (shutDown_) return;
    shutDown_ = true;
    // Scenes exit here while the audio engine and settings store still exist, so their exit code
    // can still use both.
    if (Director* director = Director::peekInstance()) director->shutdown();
    Director::destroyInstance();
    AudioEngine::destroyInstance();
    SettingsStore::destroyInstance();
}

} // namespace engine
