#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/image/PixelAllocator.h"

namespace engine {

// A picture in memory (decoded from a file, or read back from a frame): rows
// top to bottom, 4 bytes (R, G, B, A) each, packed.
struct RgbaImage {
    // Resizing leaves new bytes as they were (see PixelAllocator).
    using Pixels = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

    int width = 0;
    int height = 0;
    Pixels pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // (0, 0) is the top-left pixel; transparent black outside the image.
    Color4B at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

} // namespace engine
