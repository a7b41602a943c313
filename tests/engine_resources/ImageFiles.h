#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace slidora_test {

using PixelFn = std::function<engine::Color4B(int x, int y)>;

// Writes a `width` x `height` PNG whose pixel (x, y), top-left origin, is
// pixel(x, y). Returns whether it was written.
inline bool writePng(const std::string& path, int width, int height, const PixelFn& pixel)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, y);
            std::uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

inline PixelFn solid(engine::Color4B c)
{
    return [c](int, int) { return c; };
}

} // namespace slidora_test
