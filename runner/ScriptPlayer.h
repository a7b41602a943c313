#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "runner/Script.h"

namespace engine {
class HeadlessHost;
}

namespace runner {

// Plays a script against a headless host, writing screenshots and dumps into
// one output folder; `dump -` and `memory` write one line each to `dumpOut`.
class ScriptPlayer {
public:
    ScriptPlayer(engine::HeadlessHost& host, std::string outDir, std::string scriptName, std::ostream& dumpOut);

    // 0 when every command ran; 1 after the first one that failed (logged
    // with its line number). A `quit`, or the director ending, stops early.
    int play(const std::vector<ScriptCommand>& commands);
    // Reads, checks and runs one line at a time, as a driving program writes
    // them, until the stream ends: so a driver can read a dump and choose the
    // next input. As play(), and 2 after a bad line (told on standard error).
    int playStream(std::istream& in);

private:
    bool run(const ScriptCommand& c);
    bool dumpToOutput();
    bool writeMemory();
    std::string outPath(const std::string& file) const;

    engine::HeadlessHost& host_;
    std::string outDir_;
    std::string scriptName_;
    std::ostream& dumpOut_;
};

} // namespace runner
