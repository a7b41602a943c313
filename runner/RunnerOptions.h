#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace runner {

// The runner's command line. Parsing checks each value on its own; what
// depends on the asset folder (is it there, how many stages a mode has) is
// checked before the launch by LaunchCheck.
struct RunnerOptions {
    engine::Size frameSize{640.f, 960.f};
    bool headless = false;
    std::string script;
    std::string outDir;
    std::string assets;   // "" = the build tree's asset folder
    std::string language; // "ja", "en" or "" (the device's)
    std::string settings;
    std::optional<std::uint32_t> seed;
    std::optional<int> playMode;
    std::optional<int> playStage;
    bool demo = false; // host the engine's demo instead of the game
    bool help = false;

    // Parses argv[1..]; on a bad command line returns nothing and sets `error`.
    static std::optional<RunnerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace runner
