// contactsheet: draws every frame of one sprite sheet through the engine on a
// headless, offscreen frame and saves the page as PNG, for people to review.
//   contactsheet --assets DIR --sheet NAME.plist --out PAGE.png
//   contactsheet --assets DIR --numbers --out PAGE.png   (the number font in use)
#include <cstdio>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/platform/HeadlessHost.h"
#include "tools/contactsheet/ContactSheetApplication.h"
#include "tools/contactsheet/NumberPageApplication.h"
#include "tools/sheetpack/SheetPlist.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: contactsheet --assets DIR (--sheet NAME.plist | --numbers) --out PAGE.png\n");
    return 2;
}

// Runs the registered application for one frame and saves that frame.
int drawPage(engine::Application* app, int width, int height, const std::string& out)
{
    int status = 1;
    {
        engine::HeadlessHost host({static_cast<float>(width), static_cast<float>(height)});
        if (host.start()) {
            host.frames(1);
            status = host.screenshot(out) ? 0 : 1;
        }
        host.quit();
    }
    delete app;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets;
    std::string sheet;
    std::string out;
    bool numbers = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--numbers") numbers = true;
        else if (arg == "--assets" && hasValue) assets = argv[++i];
        else if (arg == "--sheet" && hasValue) sheet = argv[++i];
        else if (arg == "--out" && hasValue) out = argv[++i];
        else return usage();
    }
    if (assets.empty() || out.empty() || numbers == !sheet.empty()) {
        return usage();
    }
    engine::FileSystem::getInstance()->setRoot(assets);
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
    if (numbers) {
        return drawPage(new contactsheet::NumberPageApplication(),
                        contactsheet::NumberPageApplication::kPageWidth,
                        contactsheet::NumberPageApplication::kPageHeight, out);
    }
    std::string error;
    const auto description = sheetpack::readSheetPlist(assets + "/images/" + sheet, error);
    if (!description) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return 1;
    }
    const contactsheet::ContactPage page =
        contactsheet::layoutContactPage(description->layout.frames, contactsheet::ContactStyle{});
    return drawPage(new contactsheet::ContactSheetApplication(sheet, page), page.width, page.height,
                    out);
}
