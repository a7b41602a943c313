// The desktop host of the game: option parsing, then either a window or a
// headless run of a script on a virtual clock.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/EntryPoint.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/WindowHost.h"
#include "engine/storage/SettingsStore.h"
#include "runner/LaunchCheck.h"
#include "runner/RunnerOptions.h"
#include "runner/Script.h"
#include "runner/ScriptPlayer.h"
#include "runner/demo/DemoApplication.h"

namespace {

// build/<dir>/runner/slidora -> build/<dir>/assets, else the configured one.
std::string defaultAssetRoot()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return SLIDORA_DEFAULT_ASSETS;
}

std::string assetRootOf(const runner::RunnerOptions& o) { return o.assets.empty() ? defaultAssetRoot() : o.assets; }

// What the command line asks of the asset folder, checked before the launch;
// "" when it can be honoured.
std::string checkAgainstAssets(const runner::RunnerOptions& o)
{
    const std::string root = assetRootOf(o);
    std::string error = runner::checkAssetFolder(root, !o.assets.empty());
    if (error.empty() && o.playMode && o.playStage) error = runner::checkPlayStage(root, *o.playMode, *o.playStage);
    return error;
}

void applyOptions(const runner::RunnerOptions& o)
{
    engine::LaunchOptions& launch = *engine::LaunchOptions::getInstance();
    launch.assetRoot = assetRootOf(o);
    launch.language = o.language;
    launch.settingsFile = o.settings;
    launch.seed = o.seed;
    launch.headless = o.headless;
    launch.playMode = o.playMode;
    launch.playStage = o.playStage;

    engine::FileSystem::getInstance()->setRoot(launch.assetRoot);
    if (!o.language.empty()) engine::Language::getInstance()->setOverride(o.language);
    if (!o.settings.empty()) engine::SettingsStore::getInstance()->setPath(o.settings);
    // A headless run is reproducible and quiet: no sound device.
    if (o.headless) engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
}

// `--script -`: the lines come from standard input while the game runs.
bool streamed(const runner::RunnerOptions& o) { return o.script == runner::Script::kStandardStream; }

int runHeadless(const runner::RunnerOptions& o, const runner::ScriptParse& script)
{
    int status = 1;
    {
        engine::HeadlessHost host(o.frameSize.value_or(runner::RunnerOptions::kHeadlessFrame));
        if (host.start()) {
            runner::ScriptPlayer player(host, o.outDir, o.script, std::cout);
            status = streamed(o) ? player.playStream(std::cin) : player.play(script.commands);
        }
        host.quit();
    }
    return status;
}

int runWindow(engine::WindowHost& host, bool quitAfterFirstFrame)
{
    if (!host.start()) return 1;
    // start() has shown the first frame.
    if (quitAfterFirstFrame) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first frame shown at %.6f\n", static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
        std::fflush(stdout);
        return 0;
    }
    host.run();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = runner::RunnerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "slidora: %s\n%s", error.c_str(), runner::RunnerOptions::tryHelp());
        return 2;
    }
    if (options->help) {
        std::fputs(runner::RunnerOptions::usage(), stdout);
        return 0;
    }
    // Every line of a script file is checked before the application starts;
    // a stream's lines are checked as they come.
    runner::ScriptParse script;
    if (options->headless && !streamed(*options)) {
        script = runner::Script::load(options->script);
        if (!script.ok()) {
            std::fprintf(stderr, "slidora: %s\n", script.error.c_str());
            return 2;
        }
    }
    if (const std::string refused = checkAgainstAssets(*options); !refused.empty()) {
        std::fprintf(stderr, "slidora: %s\n", refused.c_str());
        return 2;
    }
    std::unique_ptr<engine::WindowHost> window;
    if (!options->headless) {
        window = std::make_unique<engine::WindowHost>(options->frameSize);
        window->setRendererRequest(options->renderer);
    }
    applyOptions(*options);

    // Made before the display is opened: the application's first screen
    // begins decoding while SDL connects to the display.
    if (options->demo) {
        runner::createDemoApplication();
    } else {
        slidora_main(nullptr, nullptr); // no platform handles on the desktop
    }
    if (!engine::Application::getInstance()) {
        std::fprintf(stderr, "slidora: the entry hook registered no application\n");
        return 1;
    }
    // A window needs a display a player can see; without one, say so rather
    // than run invisibly.
    if (window && !window->openDisplay()) {
        std::fprintf(stderr,
                     "slidora: no display to open a window on (%s); without one, run headless: "
                     "slidora --headless --script FILE --out DIR (see docs/runner-script.md)\n",
                     window->noDisplayReason().c_str());
        window.reset();
        delete engine::Application::getInstance();
        return 1;
    }
    const int status = window ? runWindow(*window, options->quitAfterFirstFrame) : runHeadless(*options, script);
    window.reset(); // the host ends the run before the application goes
    delete engine::Application::getInstance();
    return status;
}
