#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyEvent.h"

namespace runner {

// One line of a runner script (docs/runner-script.md).
struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Down, Move, Up, Cancel, Tap, Drag, Key, FocusLost, Screenshot, Dump, Background, Foreground, Quit
    };

    Kind kind = Kind::Frames;
    int line = 0;          // 1-based, for messages
    double seconds = 0.0;  // wait
    int count = 0;         // frames; drag steps
    int id = 0;            // finger
    engine::Vec2 from;     // down/move/up/tap position; drag start
    engine::Vec2 to;       // drag end
    std::string file;      // screenshot/dump name, inside the output folder
    engine::KeyCode key = engine::KeyCode::Escape; // key
    bool shift = false;    // key: "shift+NAME"
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    // "NAME:LINE: what is wrong" for the first bad line; empty when all parsed.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads scripts. Every line is checked before anything runs, so a bad script
// fails before the application has been started. A script holds at most
// kMaxBytes, a line at most kMaxLineBytes.
class Script {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxLineBytes = 4096;

    static ScriptParse parse(std::string_view text, const std::string& sourceName);
    // Reads and parses a file; an unreadable file is an error too.
    static ScriptParse load(const std::string& path);
};

} // namespace runner
