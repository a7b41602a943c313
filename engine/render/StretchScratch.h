#pragma once

#include <array>

#include <SDL.h>

namespace engine {

class Texture;

// For SDL's software renderer: a picture drawn scaled (a button popping in,
// a shrunk label) is stretched first into a scratch texture of the drawn
// size and then copied from there unscaled, with its tint, fade and
// blending. SDL itself takes this road for a scaled picture that crosses the
// frame's edge, allocating two surfaces each time; here the scratch is kept
// and grown, so nothing is allocated once it is big enough. Being unscaled,
// the last copy is also cut by any clip exactly as a whole frame draws it.
// One scratch per way of drawing (tinted or not, faded or not), so that SDL
// keeps each one's blit set-up from frame to frame.
class StretchScratch {
public:
    // `frameFormat`: the pixel format of the frame it is drawn into.
    StretchScratch(SDL_Renderer* renderer, Uint32 frameFormat);
    ~StretchScratch();
    StretchScratch(const StretchScratch&) = delete;
    StretchScratch& operator=(const StretchScratch&) = delete;

    // `source` (texture pixels) of `texture` stretched to `width` x `height`
    // at the scratch's (0, 0), for drawing in `way` (SoftwarePictures::Way
    // bits; only tinted and faded count). Null (logged) when it cannot be
    // made.
    SDL_Texture* stretch(const Texture& texture, const SDL_Rect& source, int width, int height, unsigned way);

private:
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    bool fit(Scratch& s, int width, int height);

    SDL_Renderer* renderer_;
    Uint32 format_;
    std::array<Scratch, 4> scratches_{};
};

} // namespace engine
