#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/FingerIds.h"

namespace engine {

class WebGlRenderer;

// Runs the application in a web page, on a canvas, as a phone game runs.
//
// The frame: the game sees one frame for the whole run (the size asked for,
// else one of the pictures' width fitted to the page's shape); the canvas
// fills the page at the screen's own resolution (devicePixelRatio) and the
// frame is drawn on it scaled uniformly with black bars, as the desktop
// window letterboxes it. A touch-down in the bars is dropped; a finger
// already down that strays there stays on the frame's edge.
//
// Input comes as Pointer Events: the mouse is finger 0 and every touch or
// pen pointer gets a finger id of its own (1 to FingerIds::kMaxFingers) for
// as long as it is down. The canvas captures each pointer that goes down,
// so a drag that leaves it still ends, and takes no part in the page's
// scrolling, zooming or text selection; the mouse events a browser makes up
// after a touch are not listened to. The first pointer-down lets sound play.
// Escape, Enter, Space and the arrows go to the scene as keys, as on the
// desktop (an Escape no screen uses does nothing: a tab closes the page).
// Losing the page's focus cancels every finger down. A hidden tab is the
// background (the application's background handler) and a shown one the
// foreground.
//
// Time: the browser's animation frames, each step cut to at most 0.25 s, or,
// for tests, a virtual clock that advances only when the page's test hook
// asks (window.slidora.frames(n), one frame interval each).
class BrowserHost {
public:
    struct Options {
        // The frame in pixels; none fits one to the page.
        std::optional<Size> frameSize;
        bool virtualClock = false;
        const char* canvas = "#game"; // CSS selector of the page's canvas
    };

    explicit BrowserHost(Options options);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // Launches the application, makes the WebGL renderer on the canvas,
    // installs the page's input, visibility and test hooks, and draws the
    // first frame; false (logged) on failure.
    bool start();
    // Hands the frame loop to the browser; returns at once.
    void run();

    // The page's address query ("seed=3&lang=ja"), without the '?'.
    static std::string pageQuery();
    // The browser's language (navigator.language, "ja-JP").
    static std::string browserLanguage();
    // Every engine log line goes to the page's console instead of stderr:
    // errors as console.error, warnings as console.warn, the rest as
    // console.info / console.log / console.debug.
    static void logToConsole();

    // --- what the page's glue calls ------------------------------------------------
    // phase 0 down, 1 move, 2 up, 3 cancel; kind 0 mouse, 1 touch, 2 pen;
    // (x, y) in canvas pixels, origin top-left.
    void pointer(int phase, int kind, int pointerId, float x, float y);
    // A key of KeyCode's numbering; the page's focus lost.
    void key(int code, bool pressed, bool shift, bool repeat);
    void focusLost();
    void visibility(bool hidden);
    void animationFrame(double nowMs);
    // The test hook: `count` frames on the virtual clock (none on the real one).
    void testFrames(int count);
    std::string testDump() const;
    int touchesBegun() const { return touchesBegun_; }

    // The running host, for the glue's callbacks; null when none.
    static BrowserHost* current();

private:
    static Size chooseFrame(const Options& options);
    void syncCanvas();
    bool toPoints(float x, float y, bool clamp, Vec2& points) const;

    Options options_;
    AppHost host_;
    std::unique_ptr<WebGlRenderer> renderer_;
    FingerIds fingers_;
    bool mouseDown_ = false;
    bool started_ = false;
    double lastMs_ = -1.0;
    int touchesBegun_ = 0;
};

} // namespace engine
