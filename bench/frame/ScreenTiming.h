#pragma once

#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/ScreenLoop.h"

// One screen of the game timed in SDL's software renderer offscreen at
// 640 x 960, against the hand-written SDL loop (HandLoop) drawing the same
// frames, in alternating batches so that the machine's drift hits all alike.
struct ScreenFigures {
    double wholeMicros = 0;   // the game's frame repainting the whole window
    double partialMicros = 0; // the game's frame repainting what changed
    double handMicros = 0;    // the hand-written loop's frame
    double allocationsPerFrame = 0; // whole process, over the game's frames
    double repaintedShare = 0;      // mean share of the window the partial frames repainted
    int differingPixels = 0; // between the game's last frame and the hand-written loop's of it
};

// `frames` of each kind. The engine is set up (assets, view, catalogue).
bool timeScreen(ScreenLoop::Screen screen, int frames, ScreenFigures& out, std::string& error);

// The same screen in a window (the display in $DISPLAY) with the renderer
// the game makes for it: allocations per frame over `frames` frames (the
// window's events pumped each frame, as the game's loop does), and who made
// them.
bool windowAllocations(ScreenLoop::Screen screen, int frames, double& perFrame,
                       std::vector<allocation_counter::Caller>& callers, std::string& rendererName,
                       std::string& error);
