#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

// One of the game's screens on the running scene, kept moving the way a
// player keeps it moving, frame after frame, for as long as it is asked:
// what the frame benchmark times and the steady-frame tests count.
//
//   play-sliding  a normal stage; a finger holds a row and slides it back
//                 and forth, never letting go
//   pause, help   the pause window over a stage, the help overlay over the
//                 first stage of easy: still pictures
//   title         the title's entrance (the buttons popping in), replayed
//                 each time it ends
//   select        the stage select of easy, its pages turned back and forth
//   ending        the clear screen after the first stage of easy, its
//                 message window (normal unlocked) opening again each time
//                 it has opened
//
// The caller sets up the engine (asset paths, a catalogue of at least two
// pages of easy stages, the view, a renderer when pixels are wanted).
class ScreenLoop {
public:
    enum class Screen { PlaySliding, Pause, Help, Title, Select, Ending };
    static constexpr Screen kAll[] = {Screen::PlaySliding, Screen::Pause, Screen::Help,
                                      Screen::Title,       Screen::Select, Screen::Ending};
    static const char* name(Screen screen);

    // Builds the screen as the running scene and runs it until its own
    // entrance is over (the loop's first turn has begun). False, with a
    // line in `error`, when a part of it is missing.
    bool open(Screen screen, std::string& error);
    // One frame: the loop's input for this frame, then the director's frame;
    // `whole` makes it repaint the whole window (Director::setNeedsRedraw),
    // else it repaints what changed (nothing on a still screen).
    void frame(bool whole = false);
    // Whether the screen stands still (pause, help): its frames are only
    // drawn when forced to be.
    bool isStill() const { return screen_ == Screen::Pause || screen_ == Screen::Help; }
    // The director's frame step.
    static constexpr double kStep = 1.0 / 60.0;

private:
    void run(double seconds);
    void turn();

    Screen screen_ = Screen::PlaySliding;
    engine::Node* screenNode_ = nullptr; // the screen inside the running scene
    engine::Vec2 finger_;                // play-sliding: where the finger went down
    float cell_ = 0.f;                   // play-sliding: the board's cell side
    int tick_ = 0;
    int direction_ = 1;
};
