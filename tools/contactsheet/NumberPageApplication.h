#pragma once

#include "engine/platform/Application.h"

namespace contactsheet {

// An application whose one scene shows the number font where the game uses
// it: every digit on every cube colour at full size and at the goal
// miniature's two scales, stage numbers on the stage buttons (shrunk to 80 %
// of the button as the stage select does), and a number beside the level
// badge, all on the game's background. For judging legibility.
class NumberPageApplication : public engine::Application {
public:
    static constexpr int kPageWidth = 1000;
    static constexpr int kPageHeight = 1200;

    bool didFinishLaunching() override;
    void didEnterBackground() override {}
    void willEnterForeground() override {}
};

} // namespace contactsheet
