#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace screenpages {

// One screen as it is reviewed: the stored progress it needs, how it is
// opened, how long it runs before the picture is taken (its entrance over),
// and what is done to it on the way (the pause window opened).
struct ScreenState {
    std::string file;    // picture name, without ".png"
    std::string caption; // shown under it on the page
    std::function<void()> prepare;
    std::function<engine::Scene*()> open;
    double settle = 1.0;
    std::function<void()> then;
    double thenSettle = 0.0;
};

// Every screen of the game, in the order a player meets them: the title
// fresh and with every mode open, the stage select on pages 0 and 1, play
// with the help overlay and with the pause window, the clear screen with its
// unlock message and without.
std::vector<ScreenState> gameScreenStates();

} // namespace screenpages
