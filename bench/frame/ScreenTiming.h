#pragma once

#include <string>
#include <vector>

#include "engine/base/RendererChoice.h"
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

// The same screen in a window (the display in $DISPLAY), drawn with the
// renderer `request` gives (Auto: the one the game makes for it there), its
// frames alternately forced whole and repainted in part, the window's events
// pumped each frame as the game's loop does.
struct WindowFigures {
    std::string rendererName; // SDL's name for it
    double allocationsPerFrame = 0; // whole process
    std::vector<allocation_counter::Caller> callers; // who made them
    double frameMicros = 0; // mean frame, present included
};
bool timeWindow(ScreenLoop::Screen screen, int frames, engine::RendererChoice::Request request, WindowFigures& out,
                std::string& error);
