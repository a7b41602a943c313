/*
 * Runs the application without a window by stepping the Director's main loop by hand. start()
 * launches through the AppHost and then sizes an offscreen renderer from the view; wait() turns
 * seconds into a count for frames(), which does the stepping. Touches go straight to the Director,
 * while keys, focus and background changes pass through the AppHost.
 */
#include "engine/platform/HeadlessHost.h"

#include <climits>
#include <cmath>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/View.h"

namespace engine {

HeadlessHost::HeadlessHost(Size frameSize) : host_("Slidora", frameSize) {}

HeadlessHost::~HeadlessHost()
{
    // Called explicitly because members are destroyed in reverse order, which would take renderer_
    // away before host_ had ended the scenes.
    host_.shutdown();
    // The renderer goes after the scenes so that no texture outlives it unseen.
    renderer_.reset();
}

bool HeadlessHost::start()
{
    if (!host_.launch()) return false;
    // The frame is the view's, which the application made while launching.
    const Size frame = Director::getInstance()->getView()->getFrameSize();
    renderer_ = SdlRenderer::offscreen(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!renderer_) {
        ENGINE_LOG_ERROR("HeadlessHost: no offscreen frame of %gx%g pixels", static_cast<double>(frame.width),
                         static_cast<double>(frame.height));
        return false;
    }
    Director::getInstance()->setRenderer(renderer_.get());
    return true;
}

bool HeadlessHost::isEnding() const
{
    const Director* d = Director::peekInstance();
    return !d || d->isEnding();
}

void HeadlessHost::frames(int count)
{
    Director* d = Director::peekInstance();
    if (!d) return;
    // isEnding is asked before each step, since a frame may end the run; the rest of the count is
    // then dropped.
    for (int i = 0; i < count && !d->isEnding(); ++i) {
        // A stopped frame loop draws nothing and runs nothing: time just passes.
        if (d->isAnimating()) d->mainLoop(d->getAnimationInterval());
    }
}

void HeadlessHost::wait(double seconds)
{
    const Director* d = Director::peekInstance();
    // Written as a negation so that NaN is turned away along with zero and negative waits.
    if (!d || !(seconds > 0.0)) return;
    // Converted in double and capped, so that no wait (nor a tiny frame
    // interval) overflows the int frame count.
    const double count = std::round(seconds / d->getAnimationInterval());
    const double most = static_cast<double>(INT_MAX);
    // The negated test also catches an infinite or NaN count. With an interval of 1/60 s, a wait
    // of 2 s gives 120 frames and passes untouched.
    if (!(count < most)) ENGINE_LOG_WARN("headless: a wait of %g s is cut to %d frames", seconds, INT_MAX);
    frames(count < most ? static_cast<int>(count) : INT_MAX);
}

void HeadlessHost::down(int id, Vec2 point)
{
    if (auto* d = Director::peekInstance()) d->touchBegan(id, point);
}

void HeadlessHost::move(int id, Vec2 point)
{
    if (auto* d = Director::peekInstance()) d->touchMoved(id, point);
}

void HeadlessHost::up(int id, Vec2 point)
{
    if (auto* d = Director::peekInstance()) d->touchEnded(id, point);
}

void HeadlessHost::cancel(int id)
{
    Director* d = Director::peekInstance();
    if (!d) return;
    // The caller gives no position, so the active touch supplies its own; a default Vec2 stands in
    // when that id is not down.
    const Touch* touch = d->getTouchDispatcher()->activeTouch(id);
    d->touchCancelled(id, touch ? touch->getLocation() : Vec2());
}

bool HeadlessHost::screenshot(const std::string& path)
{
    Director* d = Director::peekInstance();
    if (!d || !renderer_) return false;
    // Drawn afresh so that changes made since the last frame are in the picture.
    d->drawNow();
    return renderer_->saveScreenshot(path);
}

bool HeadlessHost::dump(const std::string& path)
{
    const Director* d = Director::peekInstance();
    // Without a Director the dump is made from a null scene, and the file is still written.
    const std::string json = SceneDump::toJson(d ? d->getRunningScene() : nullptr);
    return FileSystem::writePath(path, json + "\n");
}

} // namespace engine
