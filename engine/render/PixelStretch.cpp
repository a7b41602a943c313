/*
 * Stretches a rectangle of RGBA pixels into a buffer of 32-bit pixels by picking source pixels,
 * never mixing them. The output format is first turned into one shift count per channel, and a
 * format or rectangle that cannot be handled is refused before anything is written. Then one loop
 * over the output packs each pixel with those shifts: four layouts get a loop compiled with
 * constant shifts, the others share one that reads them at run time. Nothing is kept between
 * calls.
 */
#include "engine/render/PixelStretch.h"

#include <cstring>

namespace engine {

namespace {

// Where each channel of an 8888 format sits in its 32-bit pixel.
struct Shifts {
    int r = 0, g = 0, b = 0, a = 0;
    bool hasAlpha = false;
    bool operator==(const Shifts&) const = default;
};

// Counts the zero bits below the mask's lowest set bit: 0x00FF0000 gives 16. An absent channel's
// mask of 0 gives 0; without the test for it the loop would never end.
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
    // A channel passes when its mask moved down is exactly 0xFF, so a ten-bit one (0x3FF) is
    // refused. A zero mask passes too, but the next line allows that for alpha alone.
    const auto byte = [](Uint32 m) { return m == 0 || (m >> shiftOf(m)) == 0xFFu; };
    if (!byte(r) || !byte(g) || !byte(b) || !byte(a) || r == 0 || g == 0 || b == 0) return false;
    out = {shiftOf(r), shiftOf(g), shiftOf(b), shiftOf(a), a != 0};
    return true;
}

// One RGBA pixel packed into the output format.
struct AnyPacking {
    Shifts s;
    Uint32 operator()(const std::uint8_t* p) const
    {
        Uint32 v = static_cast<Uint32>(p[0]) << s.r | static_cast<Uint32>(p[1]) << s.g | static_cast<Uint32>(p[2]) << s.b;
        // Without alpha its shift is 0, so writing it would spoil the channel that sits in the
        // lowest byte.
        if (s.hasAlpha) v |= static_cast<Uint32>(p[3]) << s.a;
        return v;
    }
};

// The same for a format known when compiling: the compiler then packs
// several pixels at once.
template <int R, int G, int B, int A, bool HasAlpha>
struct FixedPacking {
    static constexpr Shifts kShifts{R, G, B, A, HasAlpha};
    Uint32 operator()(const std::uint8_t* p) const
    {
        Uint32 v = static_cast<Uint32>(p[0]) << R | static_cast<Uint32>(p[1]) << G | static_cast<Uint32>(p[2]) << B;
        if constexpr (HasAlpha) v |= static_cast<Uint32>(p[3]) << A;
        return v;
    }
};

struct Stretch {
    const std::uint8_t* base;
    std::ptrdiff_t fromPitch;
    SDL_Rect source;
    std::uint8_t* to;
    int pitch, width, height;
};

template <typename Packing>
void stretchWith(const Stretch& s, Packing pack)
{
    // 16.16 fixed point steps through the source, starting half a step in.
    const std::uint64_t stepX = (static_cast<std::uint64_t>(s.source.w) << 16) / static_cast<std::uint64_t>(s.width);
    const std::uint64_t stepY = (static_cast<std::uint64_t>(s.source.h) << 16) / static_cast<std::uint64_t>(s.height);
    const bool sameWidth = s.source.w == s.width;
    const std::uint8_t* lastRow = nullptr;
    const Uint32* lastOut = nullptr;
    // Starting half a step in keeps the last position below the source height: half a step plus
    // height - 1 steps is less than height steps.
    std::uint64_t y16 = stepY / 2;
    for (int y = 0; y < s.height; ++y, y16 += stepY) {
        const std::uint8_t* row = s.base + static_cast<std::ptrdiff_t>(s.source.y + static_cast<int>(y16 >> 16)) *
                                               s.fromPitch + static_cast<std::ptrdiff_t>(s.source.x) * 4;
        auto* outRow = reinterpret_cast<Uint32*>(s.to + static_cast<std::ptrdiff_t>(y) * s.pitch);
        // Positions only move forward, so comparing with the row just before finds every repeat.
        // Copying the packed output saves packing it again.
        if (row == lastRow) {
            // Stretched taller: this row is the last one again.
            std::memcpy(outRow, lastOut, static_cast<std::size_t>(s.width) * 4);
            continue;
        }
        // With equal widths the step is exactly one pixel, so plain indexing reads the same pixels
        // without the fixed point sums.
        if (sameWidth) {
            for (int x = 0; x < s.width; ++x) outRow[x] = pack(row + static_cast<std::ptrdiff_t>(x) * 4);
        } else {
            // For example, 2 pixels stretched to 4: the step is 0.5 and the positions 0.25, 0.75,
            // 1.25 and 1.75 read pixels 0, 0, 1 and 1.
            std::uint64_t x16 = stepX / 2;
            for (int x = 0; x < s.width; ++x, x16 += stepX)
                outRow[x] = pack(row + static_cast<std::ptrdiff_t>(x16 >> 16) * 4);
        }
        lastRow = row;
        lastOut = outRow;
    }
}

// The frame formats SDL's renderers mostly give, each packed by a loop of its own.
template <typename... Fixed>
bool stretchFixed(const Stretch& s, const Shifts& out)
{
    // The fold stops at the first layout that matches, so at most one loop runs; false means
    // nothing was written.
    return ((out == Fixed::kShifts ? (stretchWith(s, Fixed{}), true) : false) || ...);
}

} // namespace

bool PixelStretch::nearest(const RgbaImage& from, const SDL_Rect& source, void* to, int pitch, int width,
                           int height, Uint32 format)
{
    Shifts out;
    if (!shiftsOf(format, out)) return false;
    // These tests must come before the stretch, which divides by the output size and reads the
    // source without checking bounds.
    if (source.w <= 0 || source.h <= 0 || width <= 0 || height <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > from.width || source.y + source.h > from.height) {
        return false;
    }
    const Stretch s{from.pixels.data(), static_cast<std::ptrdiff_t>(from.width) * 4, source,
                    static_cast<std::uint8_t*>(to), pitch, width, height};
    // ARGB8888, ABGR8888, RGB888 and BGR888 (little-endian layouts).
    if (!stretchFixed<FixedPacking<16, 8, 0, 24, true>, FixedPacking<0, 8, 16, 24, true>,
                      FixedPacking<16, 8, 0, 0, false>, FixedPacking<0, 8, 16, 0, false>>(s, out)) {
        stretchWith(s, AnyPacking{out});
    }
    return true;
}

} // namespace engine
