// contactsheet: draws every frame of one sprite sheet through the engine on a
// headless, offscreen frame and saves the page as PNG, for people to review.
//   contactsheet --assets DIR --sheet NAME.plist --out PAGE.png
#include <cstdio>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/platform/HeadlessHost.h"
#include "tools/contactsheet/ContactSheetApplication.h"
#include "tools/sheetpack/SheetPlist.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: contactsheet --assets DIR --sheet NAME.plist --out PAGE.png\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets;
    std::string sheet;
    std::string out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--assets") assets = argv[i + 1];
        else if (arg == "--sheet") sheet = argv[i + 1];
        else if (arg == "--out") out = argv[i + 1];
        else return usage();
    }
    if (argc % 2 == 0 || assets.empty() || sheet.empty() || out.empty()) {
        return usage();
    }
    std::string error;
    const auto description = sheetpack::readSheetPlist(assets + "/images/" + sheet, error);
    if (!description) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    const contactsheet::ContactPage page =
        contactsheet::layoutContactPage(description->layout.frames, contactsheet::ContactStyle{});

    engine::FileSystem::instance().setRoot(assets);
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
    auto* app = new contactsheet::ContactSheetApplication(sheet, page);
    int status = 1;
    {
        engine::HeadlessHost host(
            {static_cast<float>(page.width), static_cast<float>(page.height)});
        if (host.start()) {
            host.frames(1);
            status = host.screenshot(out) ? 0 : 1;
        }
        host.quit();
    }
    delete app;
    return status;
}
