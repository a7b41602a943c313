#pragma once

#include <cstdint>

#include <SDL.h>

#include "engine/render/RgbaImage.h"

namespace engine {

// Nearest-pixel stretching of a picture from a texture's RGBA pixels into
// pixels of any 32-bit format, with no allocation: the software renderer's scaled
// pictures are stretched with it (into a scratch texture, or once into a
// kept copy) and then drawn unscaled.
class PixelStretch {
public:
    PixelStretch() = delete;

    // Fills `width` x `height` pixels at `to` (rows `pitch` bytes apart, in
    // `format`, a 32-bit format with 8 bits a channel) with `source` of
    // `from` stretched to that size. Each output pixel takes the source
    // pixel under its centre. False when the format is not such a format or
    // the rectangle leaves the picture.
    static bool nearest(const RgbaImage& from, const SDL_Rect& source, void* to, int pitch, int width, int height,
                        Uint32 format);
};

} // namespace engine
