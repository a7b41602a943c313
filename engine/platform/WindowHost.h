#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/FingerIds.h"
#include "engine/base/RendererChoice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

// Runs the application in a desktop window.
//
// The frame: the game sees one frame for the whole run, either the one asked
// for or, by default, the largest of View::kDefaultFrameSize's shape that
// fits the display's usable area. The window opens at that size (smaller
// when it would not fit) and may be resized, or made full screen with F11:
// the frame is then drawn scaled uniformly with black bars, a touch-down in
// the bars is dropped, and a finger already down that strays there stays on
// the frame's edge.
//
// Input: the mouse is finger 0 and the fingers of a touch screen are 1 to
// FingerIds::kMaxFingers. Losing the input focus cancels every finger down.
// Escape, Enter, Space and the arrows go to the scene as keys (see
// AppHost::key); typed text is not read, so Xlib's compose table is not
// loaded (XCOMPOSEFILE is set to /dev/null unless the player set it). A minimised window is the background and restoring it the
// foreground; so are a window hidden (unmapped) and shown again, once
// start-up is over: the window's own making may hide and show it (an X
// server without a window manager does), and that first round of events,
// like a hide SDL has already seen undone, is no trip to the background.
// Closing the window ends the process in order.
//
// Drawing: with SDL's software renderer or the GPU's, as RendererChoice
// decides from the request (setRendererRequest) and the system. A resize, a
// change of full screen or an exposure repaints the whole window, since its
// pixels may be new; otherwise a software window repaints what changed.
//
// Idle: when nothing moves the loop sleeps until input or the next timed
// callback instead of drawing the same frame again; the time asleep reaches
// the timers, never an action the waking input starts, and the time in the
// background reaches nothing.
class WindowHost {
public:
    // `frameSize`: the game's frame in pixels; none picks it from the
    // display. `clock` gives the time in seconds (tests give a scripted one);
    // by default SDL's performance counter.
    explicit WindowHost(std::optional<Size> frameSize = std::nullopt, std::function<double()> clock = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // SDL's stand-ins for a display (its "offscreen" and "dummy" video
    // drivers, which show nothing) are refused unless accepted here; tests
    // run on them.
    void acceptVirtualDisplay(bool accept) { acceptVirtualDisplay_ = accept; }
    // Which renderer the window draws with (RendererChoice says how Auto,
    // the default, decides). Set before start().
    void setRendererRequest(RendererChoice::Request request) { rendererRequest_ = request; }

    // Starts SDL's video on a display a player can see; false when there is
    // none (the reason is in noDisplayReason(), nothing is logged: the
    // caller says it in its own words). Called by start() when not before.
    bool openDisplay();
    // Why openDisplay failed ("" when it did not).
    const std::string& noDisplayReason() const { return noDisplay_; }

    // Opens the display, launches the application, then opens the window of
    // its view (title and frame); false (logged, unless there is no display)
    // on failure.
    bool start();
    // The frame loop, until the window is closed or the director ends.
    void run();

    // The frame the game sees, in pixels (valid after start).
    Size getFrameSize() const;
    // The window, once start() has opened it (tests resize it).
    SDL_Window* getSdlWindow() const { return window_; }

private:
    // Where the window's inside may lie: the display's usable area less the
    // window's decorations (once it is shown and they are known).
    Rect usableArea() const;
    bool openWindow(const std::string& title, Size size);
    // Sizes the window and centres it on `area`, the usable area.
    void place(Size size, const Rect& area);
    // What the launch leaves until its first frame is shown (the window's
    // minimum size among it, from the size place() gave it).
    void afterFirstFrame();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void toggleFullScreen();
    // Fingers are cancelled: the background, or the focus gone elsewhere.
    void forgetFingers();
    void goToBackground();
    // Whether a hidden-window event is the window really going away.
    bool isRealUnmap() const;
    // A window position in SDL's window units as output pixels.
    Vec2 toOutput(float x, float y) const;
    // The point of the frame under an output pixel: none in the bars; with
    // `clamp`, the nearest point on the frame instead.
    std::optional<Vec2> toPoints(Vec2 outputPixel, bool clamp) const;
    // With the director's statistics on: frames drawn per second, in the log.
    void reportStats(double now);

    AppHost host_;
    std::optional<Size> askedFrame_;
    std::function<double()> clock_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool sdlStarted_ = false;
    bool acceptVirtualDisplay_ = false;
    RendererChoice::Request rendererRequest_ = RendererChoice::Request::Auto;
    std::string noDisplay_;
    // The loop has read its first round of events (see isRealUnmap).
    bool startedUp_ = false;
    bool mouseDown_ = false;
    FingerIds fingers_;
    double statsSince_ = 0.0;
    std::uint64_t statsDrawn_ = 0;
    // Seconds the launch spent on SDL's video, for the launch's log line.
    double displaySeconds_ = 0.0;
};

} // namespace engine
