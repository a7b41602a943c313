#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyEvent.h"

namespace runner {

// One line of a runner script (docs/runner-script.md).
struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Down, Move, Up, Cancel, Tap, Drag, Key, FocusLost, Screenshot, Dump, Memory, Background, Foreground,
        Quit
    };

    Kind kind = Kind::Frames;
    int line = 0;          // 1-based, for messages
    double seconds = 0.0;  // wait
    int count = 0;         // frames; drag steps
    int id = 0;            // finger
    engine::Vec2 from;     // down/move/up/tap position; drag start
    engine::Vec2 to;       // drag end
    std::string file;      // screenshot/dump name, inside the output folder; "-" dumps to standard output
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

    // "-": `--script -` reads the lines from standard input as they come;
    // `dump -` writes the dump to standard output as one line.
    static constexpr const char* kStandardStream = "-";

    static ScriptParse parse(std::string_view text, const std::string& sourceName);
    // Checks one line (1-based `lineNo`) and appends its command, if any, to
    // `result`; false with `result.error` set when the line is bad.
    static bool parseLine(std::string line, int lineNo, const std::string& sourceName, ScriptParse& result);
    // The next line of a stream without its newline, reading no more than
    // kMaxLineBytes + 1 bytes of it (enough to refuse it); false at the end.
    static bool readLine(std::istream& in, std::string& line);
    // Reads and parses a file; an unreadable file is an error too.
    static ScriptParse load(const std::string& path);
};

} // namespace runner
