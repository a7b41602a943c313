// screenpages: every screen of the game drawn through the engine on a
// headless frame, for people to review. For each window size and language it
// writes one picture per screen and a page of them all:
//   screenpages --assets DIR --out DIR
//   -> DIR/<W>x<H>_<lang>/<screen>.png and DIR/<W>x<H>_<lang>.png
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Language.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "puzzle/DealSeed.h"
#include "puzzle/StageList.h"
#include "tools/screenpages/ScreenPageApplication.h"
#include "tools/screenpages/ScreenStates.h"

namespace fs = std::filesystem;

namespace {

struct Window {
    int width; // points
    int height;
};

// The short and the tall phone, and landscape.
constexpr Window kWindows[] = {{320, 480}, {320, 568}, {480, 320}};
constexpr const char* kLanguages[] = {"ja", "en"};
// Every deal of the run is the same, so the pages are the same every time.
constexpr std::uint32_t kSeed = 8;
constexpr float kPixelsPerPoint = 2.f;

int usage()
{
    std::fprintf(stderr, "usage: screenpages --assets DIR --out DIR\n");
    return 2;
}

void freshSettings(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
    engine::SettingsStore::getInstance()->setPath(file.string());
}

// The game launched on a frame of `window`, then each screen opened in turn
// and drawn once its entrance is over. False when the game cannot start or a
// picture cannot be written.
bool drawScreens(const Window& window, const fs::path& dir, const std::vector<screenpages::ScreenState>& states)
{
    bool ok = true;
    GameApplication app;
    engine::HeadlessHost host({window.width * kPixelsPerPoint, window.height * kPixelsPerPoint});
    const fs::path settings = dir / "settings.xml";
    freshSettings(settings);
    if (!host.start()) return false;
    for (const screenpages::ScreenState& state : states) {
        freshSettings(settings);
        if (state.prepare) state.prepare();
        engine::Director::getInstance()->replaceScene(state.open());
        host.wait(state.settle);
        if (state.then) {
            state.then();
            host.wait(state.thenSettle);
        }
        ok = host.screenshot((dir / (state.file + ".png")).string()) && ok;
    }
    host.quit();
    StageList::destroyInstance();
    return ok;
}

bool drawPage(const std::string& heading, const Window& window, const fs::path& dir,
              const std::vector<screenpages::ScreenState>& states, const fs::path& out)
{
    std::vector<screenpages::PageShot> shots;
    for (const screenpages::ScreenState& state : states)
        shots.push_back({(dir / (state.file + ".png")).string(), state.caption});
    screenpages::ScreenPageApplication page(heading, shots, static_cast<int>(window.width * kPixelsPerPoint),
                                            static_cast<int>(window.height * kPixelsPerPoint));
    engine::HeadlessHost host({static_cast<float>(page.pageWidth()), static_cast<float>(page.pageHeight())});
    bool ok = host.start();
    if (ok) {
        host.frames(1);
        ok = host.screenshot(out.string());
    }
    host.quit();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--assets" && hasValue) assets = argv[++i];
        else if (arg == "--out" && hasValue) out = argv[++i];
        else return usage();
    }
    if (assets.empty() || out.empty()) return usage();
    engine::FileSystem::getInstance()->setRoot(assets);
    engine::LaunchOptions::getInstance()->assetRoot = assets;
    engine::LaunchOptions::getInstance()->seed = kSeed;
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);

    const std::vector<screenpages::ScreenState> states = screenpages::gameScreenStates();
    int failures = 0;
    for (const Window& window : kWindows) {
        for (const char* language : kLanguages) {
            const std::string name =
                std::to_string(window.width) + "x" + std::to_string(window.height) + "_" + language;
            const fs::path dir = fs::path(out) / name;
            fs::create_directories(dir);
            engine::Language::getInstance()->setOverride(language);
            engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
            const std::string heading = std::to_string(window.width) + " x " + std::to_string(window.height) +
                                        " points, " + (std::string(language) == "ja" ? "Japanese" : "English");
            const fs::path page = fs::path(out) / (name + ".png");
            if (!drawScreens(window, dir, states) || !drawPage(heading, window, dir, states, page)) {
                std::fprintf(stderr, "screenpages: %s failed\n", name.c_str());
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
