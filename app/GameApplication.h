#pragma once

#include "engine/platform/Application.h"

// The game's one application object. The native entry hook constructs it; the
// engine registers it on construction and calls it when it has launched, when
// the app goes to the background and when it returns.
class GameApplication : public engine::Application {
public:
    GameApplication();
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
