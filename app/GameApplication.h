#pragma once

#include "engine/platform/Application.h"

// The game's one application object. The native entry hook constructs it; the
// engine registers it on construction and calls it when it has launched, when
// the app goes to the background and when it returns.
class GameApplication : public engine::Application {
public:
    GameApplication();
    ~GameApplication() override;

    // The drawing surface: 8 bits per colour channel, 24-bit depth, 8-bit stencil.
    engine::SurfaceAttributes getSurfaceAttributes() const override;
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};
