// The browser host of the game: the page's options, the settings kept in
// the browser's storage, then the game on the page's canvas.
#include <emscripten.h>

#include "engine/base/FileSystem.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/EntryPoint.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/storage/SettingsStore.h"
#include "engine/web/BrowserHost.h"
#include "engine/web/BrowserStorage.h"
#include "web/PageOptions.h"

namespace {

// Where the packed assets lie (web/CMakeLists.txt: --preload-file) and where
// the settings file lives while the page runs.
constexpr const char* kAssetRoot = "/assets";
constexpr const char* kSettingsFile = "/settings/settings.xml";
constexpr const char* kStorageKey = "slidora.settings";

void applyOptions(const PageOptions& page)
{
    for (const std::string& line : page.refused) engine::logPrint(engine::LogPriority::Error, "page", "%s", line.c_str());

    engine::LaunchOptions& launch = *engine::LaunchOptions::getInstance();
    launch.assetRoot = kAssetRoot;
    launch.settingsFile = kSettingsFile;
    launch.seed = page.seed;
    // The device language is the browser's, unless the address names one.
    launch.language = page.language;
    engine::Language::getInstance()->setOverride(page.language.empty() ? engine::BrowserHost::browserLanguage()
                                                                        : page.language);
    engine::FileSystem::getInstance()->setRoot(kAssetRoot);

    static const engine::BrowserStorage storage(kStorageKey);
    storage.restore(kSettingsFile);
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setPath(kSettingsFile);
    settings->setAfterFlushHook([](const std::string& path) { storage.keep(path); });
}

} // namespace

int main()
{
    engine::BrowserHost::logToConsole();
    const PageOptions page = PageOptions::parse(engine::BrowserHost::pageQuery());
    applyOptions(page);

    slidora_main(nullptr, nullptr); // no platform handles in a browser
    if (!engine::Application::getInstance()) {
        engine::logPrint(engine::LogPriority::Error, "page", "the entry hook registered no application");
        return 1;
    }
    // The host and the application live as long as the page.
    static engine::BrowserHost host({page.frameSize, page.virtualClock, "#game"});
    if (!host.start()) return 1;
    host.run();
    return 0;
}
