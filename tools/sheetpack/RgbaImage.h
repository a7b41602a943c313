#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sheetpack {

// A picture in memory: 8-bit RGBA, rows top to bottom, no padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    RgbaImage() = default;
    RgbaImage(int w, int h); // fully transparent

    std::uint8_t* at(int x, int y);
    const std::uint8_t* at(int x, int y) const;
    // Every pixel has alpha 255 (false for an empty picture).
    bool isOpaque() const;
};

// Reads a PNG; on failure returns nothing and logs the file and the reason.
std::optional<RgbaImage> loadPng(const std::string& path);
// Writes a PNG; on failure logs the file and returns false.
bool savePng(const RgbaImage& image, const std::string& path);

// Copies `source` into `target` with its top-left corner at (x, y), then
// repeats its outermost pixels `extrude` pixels outward. Filtering at a
// frame's edge then samples the frame's own colour rather than its neighbour
// or transparency (matters for opaque, stretched frames such as backgrounds).
void blitExtruded(RgbaImage& target, const RgbaImage& source, int x, int y, int extrude);

} // namespace sheetpack
