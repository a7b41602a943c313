#include "engine/render/PixelStretch.h"

namespace engine {

namespace {

// Where each channel of an 8888 format sits in its 32-bit pixel.
struct Shifts {
    int r = 0, g = 0, b = 0, a = 0;
    bool hasAlpha = false;
};

int shiftOf(Uint32 mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

bool shiftsOf(Uint32 format, Shifts& out)
{
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) return false;
    const auto byte = [](Uint32 m) { return m == 0 || (m >> shiftOf(m)) == 0xFFu; };
    if (!byte(r) || !byte(g) || !byte(b) || !byte(a) || r == 0 || g == 0 || b == 0) return false;
    out = {shiftOf(r), shiftOf(g), shiftOf(b), shiftOf(a), a != 0};
    return true;
}

} // namespace

bool PixelStretch::nearest(const RgbaImage& from, const SDL_Rect& source, void* to, int pitch, int width,
                           int height, Uint32 format)
{
    Shifts out;
    if (!shiftsOf(format, out)) return false;
    if (source.w <= 0 || source.h <= 0 || width <= 0 || height <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > from.width || source.y + source.h > from.height) {
        return false;
    }
    // 16.16 fixed point steps through the source, starting half a step in.
    const std::uint64_t stepX = (static_cast<std::uint64_t>(source.w) << 16) / static_cast<std::uint64_t>(width);
    const std::uint64_t stepY = (static_cast<std::uint64_t>(source.h) << 16) / static_cast<std::uint64_t>(height);
    const std::uint8_t* base = from.pixels.data();
    const std::ptrdiff_t fromPitch = static_cast<std::ptrdiff_t>(from.width) * 4;
    std::uint64_t y16 = stepY / 2;
    for (int y = 0; y < height; ++y, y16 += stepY) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(source.y + static_cast<int>(y16 >> 16)) * fromPitch;
        auto* outRow = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(to) + static_cast<std::ptrdiff_t>(y) * pitch);
        std::uint64_t x16 = stepX / 2;
        for (int x = 0; x < width; ++x, x16 += stepX) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(source.x + static_cast<int>(x16 >> 16)) * 4;
            Uint32 v = static_cast<Uint32>(p[0]) << out.r | static_cast<Uint32>(p[1]) << out.g |
                       static_cast<Uint32>(p[2]) << out.b;
            if (out.hasAlpha) v |= static_cast<Uint32>(p[3]) << out.a;
            outRow[x] = v;
        }
    }
    return true;
}

} // namespace engine
