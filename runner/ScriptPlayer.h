#pragma once

#include <string>
#include <vector>

#include "runner/Script.h"

namespace engine {
class HeadlessHost;
}

namespace runner {

// Plays a parsed script against a headless host, writing screenshots and
// dumps into one output folder.
class ScriptPlayer {
public:
    ScriptPlayer(engine::HeadlessHost& host, std::string outDir, std::string scriptName);

    // 0 when every command ran; 1 after the first one that failed (logged
    // with its line number). A `quit`, or the director ending, stops early.
    int play(const std::vector<ScriptCommand>& commands);

private:
    bool run(const ScriptCommand& c);
    std::string outPath(const std::string& file) const;

    engine::HeadlessHost& host_;
    std::string outDir_;
    std::string scriptName_;
};

} // namespace runner
