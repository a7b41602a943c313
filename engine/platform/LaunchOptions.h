#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What the host was started with, for the game to read (the desktop runner
// fills it from its command line; on a phone it stays empty).
struct LaunchOptions {
    std::string assetRoot;           // folder holding data/fonts/images/sounds
    std::string language;            // "ja" or "en" override; "" = the device's
    std::string settingsFile;        // settings store file; "" = the default
    std::optional<std::uint32_t> seed; // fixed random seed for the game
    bool headless = false;
    // --play MODE STAGE: start straight into one stage.
    std::optional<int> playMode;
    std::optional<int> playStage;

    // The options of this run, made empty on first use.
    static LaunchOptions* getInstance();
    static void destroyInstance();
};

} // namespace engine
