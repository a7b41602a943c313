#pragma once

#include <functional>

namespace engine {
class MenuItem;
}

// The short scale pulse a pressed button plays before its action runs:
// scale to the peak over 0.1 s, wait 0.025 s, back to 1.0 over 0.05 s (when
// the style asks), then the action. Each screen passes its own values:
//
//   PressPulse::run(item, {.peakScale = 1.2f, .disablesFirst = true}, [this] { homeTouched(); });
class PressPulse {
public:
    struct Style {
        float peakScale = 1.1f;
        // Scale back to 1.0 before the action (a closing window need not).
        bool returnsToRest = true;
        // Disable the item at once, so that a second press is ignored.
        bool disablesFirst = false;
    };

    PressPulse() = delete;

    // Runs the pulse on `item`, then `action`. Without an item the action
    // runs at once, so the press is not lost.
    static void run(engine::MenuItem* item, const Style& style, std::function<void()> action);
};
