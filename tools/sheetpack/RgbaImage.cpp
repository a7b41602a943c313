/*
 * Holds pictures as one run of RGBA bytes and moves them between PNG files and memory. Loading
 * yields four channels whatever the file stores, which lets the other functions rely on four bytes
 * per pixel. A sheet is built by starting from a zeroed picture, copying loaded frames into it
 * with their edges repeated, and saving the result.
 */
#include "tools/sheetpack/RgbaImage.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/base/Log.h"

namespace sheetpack {

RgbaImage::RgbaImage(int w, int h)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0)
{
}

std::uint8_t* RgbaImage::at(int x, int y)
{
    // Row-major offset: in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    // Nothing is range-checked here, so x and y must already lie inside the picture.
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 4;
}

const std::uint8_t* RgbaImage::at(int x, int y) const
{
    return const_cast<RgbaImage*>(this)->at(x, y);
}

bool RgbaImage::isOpaque() const
{
    if (pixels.empty()) return false;
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255) return false;
    }
    return true;
}

std::optional<RgbaImage> loadPng(const std::string& path)
{
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument makes the decoder convert to four channels, so the buffer is exactly w * h
    // * 4 bytes, the size copied below. `channels` only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        engine::logPrint(engine::LogPriority::Error, "sheetpack", "cannot read picture %s: %s",
                         path.c_str(), stbi_failure_reason());
        return std::nullopt;
    }
    RgbaImage image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

bool savePng(const RgbaImage& image, const std::string& path)
{
    // No row prediction: the flat-coloured art compresses as well without
    // it (mostly better), and the game decodes such a sheet about three
    // times faster, with nothing to undo per byte.
    stbi_write_force_png_filter = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0) {
        engine::logPrint(engine::LogPriority::Error, "sheetpack", "cannot write picture %s",
                         path.c_str());
        return false;
    }
    return true;
}

void blitExtruded(RgbaImage& target, const RgbaImage& source, int x, int y, int extrude)
{
    for (int ty = y - extrude; ty < y + source.height + extrude; ++ty) {
        if (ty < 0 || ty >= target.height) {
            continue;
        }
        // Clamping is what repeats the edge: for y = 10, height 4 and extrude 1, ty runs 9 to 14
        // and sy gives 0, 0, 1, 2, 3, 3. The source needs at least one row and one column.
        const int sy = std::clamp(ty - y, 0, source.height - 1);
        for (int tx = x - extrude; tx < x + source.width + extrude; ++tx) {
            if (tx < 0 || tx >= target.width) {
                continue;
            }
            const int sx = std::clamp(tx - x, 0, source.width - 1);
            std::memcpy(target.at(tx, ty), source.at(sx, sy), 4);
        }
    }
}

} // namespace sheetpack
