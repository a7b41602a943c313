/*
 * Sets up the window and first scene when the application launches, then stops and restarts the
 * director's animation as it goes to the background and returns.
 */
#include "runner/demo/DemoApplication.h"

#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "runner/demo/DemoScene.h"

namespace runner {

bool DemoApplication::didFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    // A view already set on the director is kept; one is made only when there is none, and
    // launching fails if that yields null.
    if (!view) {
        view = engine::View::create("Slidora engine demo");
        if (!view) return false;
        director->setView(view);
    }
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::FixedWidth);
    director->setContentScaleFactor(2.f);
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(DemoScene::create());
    return true;
}

void DemoApplication::didEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void DemoApplication::willEnterForeground() { engine::Director::getInstance()->startAnimation(); }

void createDemoApplication()
{
    new DemoApplication(); // NOLINT: registered; the runner deletes it at the end
}

} // namespace runner
