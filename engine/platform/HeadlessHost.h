#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/AppHost.h"

namespace engine {

class KeyEvent;
class SdlRenderer;

// Runs the application with no window: frames are drawn into memory and time
// is virtual, advancing by the frame interval at each step, so every run of
// the same input gives the same frames.
class HeadlessHost {
public:
    explicit HeadlessHost(Size frameSize);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches the application, then makes the offscreen frame of its view;
    // false (logged) when either fails.
    bool start();

    // Frames at the director's frame interval. While the frame loop is
    // stopped (app in the background) the time passes with no frame.
    void frames(int count);
    // As many frames as fit in `seconds` (rounded to the nearest).
    void wait(double seconds);

    // Fingers in window points (origin bottom-left).
    void down(int id, Vec2 point);
    void move(int id, Vec2 point);
    void up(int id, Vec2 point);
    void cancel(int id);
    // A key to the running scene (see AppHost::key).
    void key(const KeyEvent& key) { host_.key(key); }
    // The window lost the input focus: every finger down is cancelled.
    void focusLost() { host_.loseFocus(); }

    // The running scene drawn now and written as PNG; false (logged) on failure.
    bool screenshot(const std::string& path);
    // The running scene's node tree as JSON written to `path`.
    bool dump(const std::string& path);

    void background() { host_.enterBackground(); }
    void foreground() { host_.enterForeground(); }
    // Ends the run in order (see AppHost::shutdown).
    void quit() { host_.shutdown(); }
    bool isEnding() const;

private:
    AppHost host_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace engine
