/*
 * Turns a list of PNG files into one sheet picture and the list that describes it. The pictures
 * are loaded first, their sizes alone go to the layout, and the pixels are then copied to the
 * places it chose. Both outputs are written under temporary names and renamed only when both are
 * complete.
 */
#include "tools/sheetpack/SheetBuilder.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "tools/sheetpack/RgbaImage.h"
#include "tools/sheetpack/SheetPlist.h"

namespace sheetpack {

namespace fs = std::filesystem;

namespace {

void logError(const std::string& message)
{
    engine::logWrite(engine::LogPriority::Error, "sheetpack", message);
}

// Writes under a temporary name, then renames, so a failed run never leaves a
// sheet whose picture and list disagree.
bool commit(const fs::path& temp, const fs::path& final)
{
    std::error_code ec;
    fs::rename(temp, final, ec);
    if (ec) {
        // The message is built before the clean-up because remove() reuses `ec` and would
        // overwrite the reason.
        logError("cannot move " + temp.string() + " to " + final.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

bool buildSheet(const std::vector<std::string>& pngPaths, const std::string& outDir,
                const std::string& name, const LayoutOptions& options)
{
    std::vector<RgbaImage> images;
    std::vector<FrameSize> sizes;
    for (const std::string& path : pngPaths) {
        auto image = loadPng(path);
        if (!image) {
            return false;
        }
        // Both lists grow together, and the layout keeps input order, so index i means the same
        // frame in `sizes`, `images` and `layout->frames`.
        sizes.push_back({fs::path(path).filename().string(), image->width, image->height});
        images.push_back(std::move(*image));
    }
    std::string error;
    auto layout = layoutFrames(sizes, options, error);
    if (!layout) {
        logError("sheet " + name + ": " + error);
        return false;
    }
    RgbaImage sheet(layout->width, layout->height);
    // Each frame may spread over half the gap only: with padding 2 two neighbours extrude one
    // pixel each and meet without overwriting one another. Padding 3 also gives 1, leaving one
    // clear pixel between them.
    const int extrude = options.padding / 2;
    for (std::size_t i = 0; i < images.size(); ++i) {
        blitExtruded(sheet, images[i], layout->frames[i].x, layout->frames[i].y, extrude);
        layout->frames[i].opaque = images[i].isOpaque();
    }

    const fs::path dir(outDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string texture = name + ".png";
    const fs::path pngTemp = dir / (texture + ".tmp");
    const fs::path plistTemp = dir / (name + ".plist.tmp");
    if (!savePng(sheet, pngTemp.string()) ||
        !writeSheetPlist(*layout, texture, plistTemp.string())) {
        fs::remove(pngTemp, ec);
        fs::remove(plistTemp, ec);
        return false;
    }
    return commit(pngTemp, dir / texture) && commit(plistTemp, dir / (name + ".plist"));
}

} // namespace sheetpack
