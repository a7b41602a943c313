#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RendererChoice.h"

namespace runner {

// The runner's command line. Parsing checks each value on its own; what
// depends on the asset folder (is it there, how many stages a mode has) is
// checked before the launch by LaunchCheck.
struct RunnerOptions {
    // The game's frame; none: in a window the largest of the design's shape
    // that fits the screen, headless kHeadlessFrame.
    std::optional<engine::Size> frameSize;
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
    // The window's renderer (headless frames are always drawn in software).
    engine::RendererChoice::Request renderer = engine::RendererChoice::Request::Auto;
    // Open the window, show the first frame, print when it was shown
    // ("first frame shown at S", S in seconds on the monotonic clock) and
    // quit: how long the launch takes (bench_frame's startup figure).
    bool quitAfterFirstFrame = false;
    bool help = false;

    // Parses argv[1..]; on a bad command line returns nothing and sets `error`.
    static std::optional<RunnerOptions> parse(const std::vector<std::string>& args, std::string& error);
    // The --help text: every option with its default, the keys, the docs.
    static const char* usage();
    // The line after a bad command line.
    static const char* tryHelp() { return "Try slidora --help for every option and two examples.\n"; }

    static constexpr engine::Size kHeadlessFrame{640.f, 960.f};
};

} // namespace runner
