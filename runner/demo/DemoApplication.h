#pragma once

#include "engine/platform/Application.h"

namespace runner {

// The engine's own demo: a few coloured layers and moving tiles, needing no
// game assets. The runner hosts it with --demo, or when no game is linked.
class DemoApplication : public engine::Application {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};

// Creates the demo application (it registers itself).
void createDemoApplication();

} // namespace runner
