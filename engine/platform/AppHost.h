#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

namespace engine {

class KeyEvent;

// Carries the registered Application through its life on a host (the
// desktop window or the headless runner): launch, background and foreground
// (each told once per change), and the orderly end.
//
// As on a desktop, the engine has no view when the application launches: the
// launch handler creates one (View::create(title) takes the host's frame
// size). An application that makes none gets a view titled `title`.
class AppHost {
public:
    AppHost(const char* title, Size frameSize);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // The frame the application's view gets when it asks for the host's
    // (View::create(title)); before launch() only.
    void setFrameSize(Size frameSize);

    // The drawing-surface request of the application (defaults without one).
    SurfaceAttributes getSurfaceAttributes() const;
    // Calls the launch handler. False (logged) when no application is
    // registered or its launch handler fails.
    bool launch();
    bool isLaunched() const { return launched_; }

    // The app lost the foreground: fingers are cancelled, then the
    // application is told. A second call before enterForeground does nothing.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    // The window lost the input focus: every finger down is cancelled, since
    // its release may never come. Nothing else changes.
    void loseFocus();
    // A key to the running scene (see Director::dispatchKey). An Escape press
    // that reaches the scene and that nothing there uses ends the run, as
    // closing the window does: screens that give Escape a meaning use it.
    void key(const KeyEvent& key);

    // The end of the process, in order: the running scene exits and is
    // cleaned up, the pool is drained, the caches purged, then the audio
    // engine and settings store are closed. Idempotent.
    void shutdown();

private:
    const char* title_;
    Size frameSize_;
    bool launched_ = false;
    bool background_ = false;
    bool shutDown_ = false;
};

} // namespace engine
