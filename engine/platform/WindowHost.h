#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/FingerIds.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

// Runs the application in a desktop window. The mouse is finger 0 and the
// fingers of a touch screen are 1 to FingerIds::kMaxFingers; a minimised or
// hidden window is the background and restoring it the foreground; closing
// the window ends the process in order. When nothing moves the loop sleeps
// until input or the next timed callback instead of drawing the same frame
// again; the time asleep reaches the timers, never an action the waking
// input starts, and the time in the background reaches nothing.
class WindowHost {
public:
    // `clock` gives the time in seconds (tests give a scripted one); by
    // default SDL's performance counter.
    explicit WindowHost(Size frameSize, std::function<double()> clock = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Launches the application, then opens the window of its view (title and
    // frame size); false (logged) on failure.
    bool start();
    // The frame loop, until the window is closed or the director ends.
    void run();

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    Vec2 toPoints(int x, int y) const;
    // With the director's statistics on: frames drawn per second, in the log.
    void reportStats(double now);

    AppHost host_;
    std::function<double()> clock_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool sdlStarted_ = false;
    bool mouseDown_ = false;
    FingerIds fingers_;
    double statsSince_ = 0.0;
    std::uint64_t statsDrawn_ = 0;
};

} // namespace engine
