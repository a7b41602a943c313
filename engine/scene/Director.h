#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"

namespace engine {

class ActionManager;
class KeyDispatcher;
class KeyEvent;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

// The one object that runs the game: the running scene and scene changes,
// the frame loop (update, draw, autorelease drain), the view and window size,
// and the frame-wide services (scheduler, action manager, touch dispatcher).
//
// One frame (mainLoop): a scene change asked for since the last frame takes
// effect, scheduled callbacks and actions advance by the frame step (unless
// the director is paused), the running scene is drawn when something changed,
// and the autorelease pool is drained. A scene change asked for from inside a
// callback therefore never destroys the code that asked.
class Director {
public:
    static Director* getInstance();
    // Tears the director down (scenes exit, caches stay); tests use it to
    // start each case from scratch.
    static void destroyInstance();
    // The director if one exists, without creating one.
    static Director* peekInstance();

    // --- view and sizes ------------------------------------------------------------
    // Retains the view.
    void setView(View* view);
    View* getView() const { return view_; }
    // The window size in points: the view's design size after its policy.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Vec2 getVisibleOrigin() const { return {}; }
    // Pixels of the pictures per point (2: pictures drawn for 640 x 960).
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScale_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- scenes -----------------------------------------------------------------------
    // The first scene; entered at the next frame.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next frame (a FadeTransition fades
    // through black). One change at a time: while a change is queued, or its
    // fade has not yet reached the midpoint, a further request comes from
    // the scene that is leaving and is dropped with a debug line. A request
    // made in a fade's second half (by the incoming scene) waits for the fade
    // to finish.
    void replaceScene(Scene* scene);
    // The running scene (a FadeTransition while one runs); null before the
    // first frame.
    Scene* getRunningScene() const { return runningScene_; }
    bool isInTransition() const;

    // --- frame loop -----------------------------------------------------------------
    // One frame with a step of `dt` seconds.
    void mainLoop(double dt);
    // Pausing stops callbacks and actions; frames are still drawn.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stopping the animation stops the frame loop: the platform calls
    // mainLoop no more until it is started again.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Asks the platform to end the process after this frame. A platform
    // whose process is not the app's to end (a browser page is closed by its
    // tab) turns this off; end() is then ignored with a debug line.
    void end();
    void setEndAllowed(bool allowed) { endAllowed_ = allowed; }
    bool isEnding() const { return ending_; }
    // Shutdown in order: the running scene exits and is cleaned up, pending
    // scenes are dropped, the pool drained, the frame and texture caches
    // purged. The platform calls it once its loop is over.
    void shutdown();

    // --- idle and redraw ----------------------------------------------------------------
    // Whether the next frame has to be drawn (something changed).
    bool needsRedraw() const { return dirty_; }
    // Something on screen changed (nodes call this): the next frame is built
    // and repaints what differs from the last one.
    void setSceneChanged() { dirty_ = true; }
    // The next frame repaints the whole window (the window's contents were
    // lost, a screenshot).
    void setNeedsRedraw()
    {
        dirty_ = true;
        wholeFrame_ = true;
    }
    // Partial redraw (on by default): a frame repaints only the bounds of
    // what changed since the last (see DamageTracker), where the renderer
    // keeps its frame; off, every drawn frame repaints the whole window.
    void setPartialRedraw(bool partial);
    bool isPartialRedraw() const { return partialRedraw_; }
    // What the last drawn frame repainted, in window points: the whole
    // window, part of it, or nothing (empty) when nothing had changed.
    Rect getLastRepaint() const { return lastRepaint_; }
    // Whether frames must keep coming at the frame interval (actions,
    // per-frame callbacks, a pending scene change or a redraw).
    bool needsContinuousFrames() const;
    // Seconds until the next timed callback; infinity when none.
    double timeToNextTimedEvent() const;
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    std::uint64_t getDrawnFrames() const { return drawnFrames_; }
    // Virtual time: the sum of every frame step so far.
    double getElapsedTime() const { return elapsed_; }

    // --- drawing ------------------------------------------------------------------------
    // Not owned; null draws into the list only (tests, benchmarks).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    // The draw list built by the last drawn frame.
    const DrawList& getDrawList() const { return drawList_; }
    // Builds the draw list of the running scene without drawing it.
    void buildDrawList();
    // Draws the whole running scene now, changed or not (screenshots).
    void drawNow()
    {
        wholeFrame_ = true;
        drawScene();
    }

    // --- touches ------------------------------------------------------------------------
    // Touches from the platform in window points. None are delivered while a
    // transition runs or the frame loop is stopped; a transition's start
    // cancels the touches being tracked.
    void touchBegan(int id, Vec2 point);
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);
    void touchCancelled(int id, Vec2 point);
    // Drops the touch listeners registered for `node` (cleanup, destruction).
    void removeTouchListenersFor(Node* node);
    // Whether touches and keys reach the scene now: a scene is shown, no fade
    // runs and the frame loop runs.
    bool acceptsInput() const;

    // --- keys ---------------------------------------------------------------------------
    // A key from the platform, to the running scene's key listeners, with
    // the same gate as touches. Whether a listener used it (false too when
    // it reached no one).
    bool dispatchKey(const KeyEvent& key);
    // Drops the key listeners registered for `node` (cleanup, destruction).
    void removeKeyListenersFor(Node* node);
    // Window pixels (origin top-left) to window points.
    Vec2 pixelsToPoints(Vec2 pixel) const;

    // --- services -----------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeyDispatcher* getKeyDispatcher() const { return keyDispatcher_.get(); }

    // Functions run once by shutdown() after the scenes are gone (the
    // audio engine and stores register theirs).
    void addShutdownHook(std::function<void()> hook);

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // A fade runs and still shows the outgoing scene.
    bool isLeavingSceneShown() const;
    void applyPendingScene();
    void switchTo(Scene* next);
    void finishTransition();
    void drawScene();
    // Repaints the draw list: what changed, or the whole window.
    void paint();
    void releaseScenes();

    friend class FadeTransition;

    View* view_ = nullptr; // retained
    Renderer* renderer_ = nullptr;
    float contentScale_ = 1.f;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;

    Scene* runningScene_ = nullptr; // retained
    Scene* pendingScene_ = nullptr; // retained
    bool finishingTransition_ = false;

    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    bool endAllowed_ = true;
    bool dirty_ = true;
    bool wholeFrame_ = true;
    bool partialRedraw_ = true;
    Rect lastRepaint_;
    std::uint64_t totalFrames_ = 0;
    std::uint64_t drawnFrames_ = 0;
    double elapsed_ = 0.0;

    DrawList drawList_;
    DamageTracker damage_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeyDispatcher> keyDispatcher_;
    std::vector<std::function<void()>> shutdownHooks_;
};

} // namespace engine
