#include "engine/scene/Director.h"

#include <cmath>
#include <limits>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

namespace engine {

namespace {
Director* g_director = nullptr;
} // namespace

Director* Director::getInstance()
{
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::destroyInstance()
{
    if (!g_director) return;
    g_director->releaseScenes();
    AutoreleasePool::getInstance()->drain();
    Director* d = g_director;
    g_director = nullptr;
    delete d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keyDispatcher_(std::make_unique<KeyDispatcher>())
{
}

Director::~Director()
{
    if (view_) view_->release();
}

// --- view and sizes ----------------------------------------------------------

void Director::setView(View* view)
{
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
    setNeedsRedraw();
}

Size Director::getWinSize() const
{
    return view_ ? view_->getDesignResolutionSize() : View::kDefaultFrameSize;
}

Size Director::getWinSizeInPixels() const
{
    return view_ ? view_->getFrameSize() : View::kDefaultFrameSize;
}

void Director::setContentScaleFactor(float scale)
{
    if (!(scale > 0.f)) {
        ENGINE_LOG_ERROR("Director: content scale factor %g refused", static_cast<double>(scale));
        return;
    }
    contentScale_ = scale;
    setNeedsRedraw();
}

void Director::setAnimationInterval(double seconds)
{
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        ENGINE_LOG_ERROR("Director: frame interval %g refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

// --- scenes ------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (runningScene_ || pendingScene_) {
        ENGINE_LOG_WARN("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        ENGINE_LOG_ERROR("Director::replaceScene: null scene refused");
        return;
    }
    // One scene change at a time. Until a queued change has been made, and
    // while its fade still shows the scene that asked for it, that scene is
    // leaving: a second request from it (two quick taps on two buttons) is
    // dropped. Once the fade has passed its midpoint the incoming scene is
    // the one asking, and its request waits for the fade's end.
    if (pendingScene_ || isLeavingSceneShown()) {
        logPrint(LogPriority::Debug, "engine",
                 "Director::replaceScene: a scene change is under way; the request for a %s is dropped",
                 scene->className());
        return;
    }
    scene->retain();
    if (pendingScene_) pendingScene_->release();
    pendingScene_ = scene;
}

bool Director::isInTransition() const { return runningScene_ && runningScene_->isTransition(); }

bool Director::isLeavingSceneShown() const
{
    return isInTransition() && !static_cast<const FadeTransition*>(runningScene_)->isPastMidpoint();
}

void Director::applyPendingScene()
{
    if (!pendingScene_ || isInTransition()) return; // requests wait for a fade's end
    Scene* next = pendingScene_;
    pendingScene_ = nullptr;
    switchTo(next);
}

void Director::switchTo(Scene* next)
{
    Scene* old = runningScene_;
    dirty_ = true;
    if (next == old) {
        // Exiting and cleaning up the scene would tear down what is to enter.
        ENGINE_LOG_WARN("Director::replaceScene: the scene is already running; nothing to do");
        next->release();
        return;
    }
    if (next->isTransition()) {
        // The transition takes the old scene over and exits it at its midpoint.
        touchDispatcher_->cancelAllTouches();
        touchDispatcher_->setEnabled(false);
        auto* transition = static_cast<FadeTransition*>(next);
        if (old) old->onExitTransitionDidStart();
        transition->setOutScene(old);
        if (old) old->release();
        runningScene_ = transition;
        transition->onEnter();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->exitAndRelease();
    }
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition()
{
    finishingTransition_ = false;
    auto* transition = static_cast<FadeTransition*>(runningScene_);
    Scene* in = transition->inScene_;
    in->retain();
    transition->handedOver_ = true;
    transition->exitAndRelease();
    runningScene_ = in;
    touchDispatcher_->setEnabled(true);
    dirty_ = true;
    in->onEnterTransitionDidFinish();
}

void Director::releaseScenes()
{
    if (pendingScene_) {
        pendingScene_->release();
        pendingScene_ = nullptr;
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        scene->exitAndRelease();
    }
    finishingTransition_ = false;
    actionManager_->clear();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllListeners();
    touchDispatcher_->setEnabled(true);
    keyDispatcher_->removeAllListeners();
}

// --- frame loop ----------------------------------------------------------------------

void Director::mainLoop(double dt)
{
    ++totalFrames_;
    // Changes asked for since the last frame, before anything moves: a fade
    // then lasts exactly its duration counted from this frame.
    applyPendingScene();
    if (!paused_) {
        elapsed_ += dt;
        scheduler_->update(dt);
        actionManager_->update(dt);
    }
    // A fade that ended in this frame hands over at once, so the incoming
    // scene's entry-finished call comes in the frame the fade reaches its end.
    if (finishingTransition_) finishTransition();
    if (dirty_) drawScene();
    AutoreleasePool::getInstance()->drain();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::end()
{
    if (!endAllowed_) {
        logPrint(LogPriority::Debug, "engine", "Director::end: this platform's app is not ended from inside; going on");
        return;
    }
    ending_ = true;
}

void Director::startAnimation()
{
    animating_ = true;
    // Back from the background: the window's contents may be gone.
    setNeedsRedraw();
}

void Director::shutdown()
{
    releaseScenes();
    AutoreleasePool::getInstance()->drain();
    for (auto& hook : shutdownHooks_) hook();
    shutdownHooks_.clear();
    FrameCache::getInstance()->clear();
    TextureCache::getInstance()->clear();
    AutoreleasePool::getInstance()->drain();
}

void Director::addShutdownHook(std::function<void()> hook)
{
    if (hook) shutdownHooks_.push_back(std::move(hook));
}

// --- idle ------------------------------------------------------------------------------

bool Director::needsContinuousFrames() const
{
    return dirty_ || pendingScene_ || isInTransition() ||
           (!paused_ && (actionManager_->hasRunningActions() || scheduler_->hasPerFrameCallbacks()));
}

double Director::timeToNextTimedEvent() const
{
    if (paused_) return std::numeric_limits<double>::infinity();
    return scheduler_->timeToNextCallback();
}

// --- drawing ---------------------------------------------------------------------------

void Director::setRenderer(Renderer* renderer)
{
    renderer_ = renderer;
    damage_.reset();
    setNeedsRedraw();
}

void Director::buildDrawList()
{
    drawList_.clear();
    if (!runningScene_) return;
    RenderContext context;
    context.list = &drawList_;
    context.window = Rect(Vec2(), getWinSize());
    context.visible = context.window;
    runningScene_->visit(context, ParentRenderState{});
}

void Director::setPartialRedraw(bool partial)
{
    // Either way the frame on screen stays right: every drawn frame's list
    // is kept for the next frame to compare with, partial or not.
    partialRedraw_ = partial;
}

void Director::drawScene()
{
    buildDrawList();
    if (renderer_) paint();
    ++drawnFrames_;
    dirty_ = false;
    wholeFrame_ = false;
}

void Director::paint()
{
    constexpr Color4B kClear{0, 0, 0, 255};
    renderer_->setViewScale(view_ ? view_->getScaleX() : 1.f);
    const Rect window(Vec2(), getWinSize());
    if (wholeFrame_ || !partialRedraw_) {
        // A whole frame needs no damage; its list is kept for the next
        // frame to compare with.
        damage_.keep(drawList_, window);
    } else {
        const Rect changed = damage_.update(drawList_, window);
        if (changed.isEmpty()) {
            lastRepaint_ = Rect();
            return; // the frame on screen is still right
        }
        const Rect region = renderer_->regionToRepaint(drawList_, changed);
        if (renderer_->beginPartialFrame(kClear, region)) {
            lastRepaint_ = region;
            renderer_->draw(drawList_);
            renderer_->endFrame();
            return;
        }
    }
    lastRepaint_ = window;
    renderer_->beginFrame(kClear);
    renderer_->draw(drawList_);
    renderer_->endFrame();
}

// --- touches ---------------------------------------------------------------------------

bool Director::acceptsInput() const { return animating_ && runningScene_ && !isInTransition(); }

namespace {
void dispatchOne(Director& d, TouchPhase phase, int id, Vec2 point)
{
    // No touches while a fade runs, the loop is stopped or nothing is shown.
    if (!d.acceptsInput()) return;
    d.getTouchDispatcher()->dispatch(phase, {TouchInput{id, point}});
}
} // namespace

void Director::touchBegan(int id, Vec2 point) { dispatchOne(*this, TouchPhase::Began, id, point); }
void Director::touchMoved(int id, Vec2 point) { dispatchOne(*this, TouchPhase::Moved, id, point); }
void Director::touchEnded(int id, Vec2 point) { dispatchOne(*this, TouchPhase::Ended, id, point); }
void Director::touchCancelled(int id, Vec2 point) { dispatchOne(*this, TouchPhase::Cancelled, id, point); }

void Director::removeTouchListenersFor(Node* node) { touchDispatcher_->removeListenersForNode(node); }

// --- keys ------------------------------------------------------------------------------

bool Director::dispatchKey(const KeyEvent& key) { return acceptsInput() && keyDispatcher_->dispatch(key); }

void Director::removeKeyListenersFor(Node* node) { keyDispatcher_->removeListenersForNode(node); }

Vec2 Director::pixelsToPoints(Vec2 pixel) const
{
    if (view_) return view_->pixelsToPoints(pixel);
    return {pixel.x, getWinSize().height - pixel.y};
}

} // namespace engine
