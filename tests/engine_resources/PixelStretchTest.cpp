// Nearest-pixel stretching into every 32-bit layout, against the plain
// definition: the output pixel (x, y) is the source pixel under its centre,
// its channels where the format puts them. The fast paths (known layouts,
// rows repeated when stretched taller, same-width rows) must all agree.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelStretch.h"

namespace {

engine::RgbaImage numbered(int width, int height)
{
    engine::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 4);
    return image;
}

// The source column (or row) of output `i` of `out`: the one under its centre,
// stepped in 16.16 fixed point from half a step in, as SDL's own nearest
// stretch steps (so that pictures stretched here match SDL-drawn ones).
int sourceIndex(int i, int in, int out)
{
    const std::uint64_t step = (static_cast<std::uint64_t>(in) << 16) / static_cast<std::uint64_t>(out);
    return static_cast<int>((step / 2 + static_cast<std::uint64_t>(i) * step) >> 16);
}

Uint32 expected(const engine::RgbaImage& from, const SDL_Rect& src, int width, int height, int x, int y,
                const SDL_PixelFormat& f)
{
    const engine::Color4B c = from.at(src.x + sourceIndex(x, src.w, width), src.y + sourceIndex(y, src.h, height));
    Uint32 v = static_cast<Uint32>(c.r) << f.Rshift | static_cast<Uint32>(c.g) << f.Gshift |
               static_cast<Uint32>(c.b) << f.Bshift;
    if (f.Amask) v |= static_cast<Uint32>(c.a) << f.Ashift;
    return v;
}

TEST(PixelStretch, EveryLayoutAndScaleGivesTheSourcePixelUnderEachCentre)
{
    const engine::RgbaImage from = numbered(23, 17);
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888,
                              SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888};
    struct Case {
        SDL_Rect source;
        int width, height;
    };
    const Case cases[] = {
        {{0, 0, 23, 17}, 23, 17},  // unscaled
        {{3, 2, 11, 9}, 11, 9},    // unscaled, from inside
        {{0, 0, 23, 17}, 40, 31},  // larger
        {{5, 1, 10, 6}, 10, 25},   // taller only: rows repeat, same width
        {{0, 0, 23, 17}, 7, 5},    // smaller
        {{1, 1, 1, 1}, 9, 4},      // one pixel everywhere
    };
    for (const Uint32 format : formats) {
        SDL_PixelFormat* f = SDL_AllocFormat(format);
        ASSERT_NE(f, nullptr);
        for (const Case& c : cases) {
            const int pitch = c.width * 4 + 12; // rows with padding after them
            std::vector<std::uint8_t> out(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(c.height), 0xEE);
            ASSERT_TRUE(engine::PixelStretch::nearest(from, c.source, out.data(), pitch, c.width, c.height, format));
            for (int y = 0; y < c.height; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(out.data() + static_cast<std::size_t>(y * pitch));
                for (int x = 0; x < c.width; ++x) {
                    ASSERT_EQ(row[x], expected(from, c.source, c.width, c.height, x, y, *f))
                        << SDL_GetPixelFormatName(format) << " to " << c.width << "x" << c.height << " at " << x
                        << "," << y;
                }
                for (int pad = c.width * 4; pad < pitch; ++pad) ASSERT_EQ(out[static_cast<std::size_t>(y * pitch + pad)], 0xEE);
            }
        }
        SDL_FreeFormat(f);
    }
}

TEST(PixelStretch, RefusesWhatItCannotDraw)
{
    const engine::RgbaImage from = numbered(4, 4);
    std::vector<std::uint8_t> out(64, 0xEE);
    EXPECT_FALSE(engine::PixelStretch::nearest(from, {0, 0, 4, 4}, out.data(), 16, 4, 4, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(engine::PixelStretch::nearest(from, {2, 2, 3, 3}, out.data(), 16, 4, 4, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(engine::PixelStretch::nearest(from, {0, 0, 4, 4}, out.data(), 16, 0, 4, SDL_PIXELFORMAT_ARGB8888));
    for (const std::uint8_t b : out) EXPECT_EQ(b, 0xEE) << "nothing written";
}

} // namespace
