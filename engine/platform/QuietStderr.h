#pragma once

namespace engine {

// While it lives, what the process writes to standard error goes nowhere.
// Around the probing of sound and video devices only: the system's sound and
// display libraries report every driver they try there ("ALSA lib ...",
// "XDG_RUNTIME_DIR is invalid ..."), and the engine says once, in its own
// words, what came of it. Does nothing where standard error cannot be moved.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1; // the real standard error while quiet
};

} // namespace engine
