#pragma once

#include <cstdint>

namespace engine {

// The largest picture a file may hold: 16384 pixels on a side (more than any
// texture a phone takes) and 64 megapixels in all (256 MiB as RGBA). A file
// claiming more is refused before any memory is set aside for it.
struct PictureLimits {
    static constexpr std::uint32_t maxSide = 16384;
    static constexpr std::uint64_t maxPixels = std::uint64_t{1} << 26;

    static constexpr bool allows(std::uint64_t width, std::uint64_t height)
    {
        return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
    }
};

} // namespace engine
