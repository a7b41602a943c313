/*
 * Turns a font request into a page picture and its matching .fnt text. Characters are rendered
 * first, then their cropped sizes are laid out, and the glyphs are copied to the places found.
 * Glyphs, sizes and placements share one index throughout, which ties a character's metrics to its
 * pixels. The first failure ends the build, and nothing is written until all characters are
 * rendered and placed.
 */
#include "tools/fontgen/FontBuilder.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "tools/fontgen/BmFontWriter.h"

namespace fontgen {

namespace fs = std::filesystem;

bool buildFont(const FontRequest& request)
{
    auto renderer = GlyphRenderer::open(request.fontPath, request.faceIndex, request.style);
    if (!renderer) {
        return false;
    }
    std::vector<Glyph> glyphs;
    std::vector<sheetpack::FrameSize> sizes;
    for (char32_t c : request.characters) {
        auto glyph = renderer->render(c);
        if (!glyph) {
            return false;
        }
        // The frame is named by its decimal code, '0' being "48". The size is read before the
        // glyph is moved from.
        sizes.push_back({std::to_string(static_cast<unsigned>(c)), glyph->image.width,
                         glyph->image.height});
        glyphs.push_back(std::move(*glyph));
    }
    std::string error;
    auto layout = sheetpack::layoutFrames(sizes, sheetpack::LayoutOptions{}, error);
    if (!layout) {
        engine::logWrite(engine::LogPriority::Error, "fontgen", "font " + request.name + ": " + error);
        return false;
    }
    sheetpack::RgbaImage page(layout->width, layout->height);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Relies on layout->frames keeping the order of `sizes`.
        sheetpack::blitExtruded(page, glyphs[i].image, layout->frames[i].x, layout->frames[i].y, 0);
    }

    // The page file is named without its directory, so the .fnt refers to a picture lying beside
    // it.
    FontHeader header{renderer->familyName(), request.style.pixelSize, request.style.outline,
                      renderer->lineHeight(), renderer->baseline(), layout->width,
                      layout->height, request.name + ".png"};
    std::error_code ec;
    // The error code keeps this call from throwing; a directory that can't be made shows up as a
    // failed save below.
    fs::create_directories(request.outDir, ec);
    const fs::path dir(request.outDir);
    if (!sheetpack::savePng(page, (dir / header.pageFile).string())) {
        return false;
    }
    const fs::path fntPath = dir / (request.name + ".fnt");
    std::ofstream out(fntPath, std::ios::binary);
    out << bmFontText(header, glyphs, layout->frames);
    // Closing flushes the buffer, so the test after it also catches a write that fails only at the
    // end, such as on a full disk.
    out.close();
    if (!out) {
        engine::logPrint(engine::LogPriority::Error, "fontgen", "cannot write %s",
                         fntPath.string().c_str());
        return false;
    }
    return true;
}

} // namespace fontgen
