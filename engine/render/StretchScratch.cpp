/*
 * Stretches a region of a texture's pixels into one of four reusable streaming textures. stretch()
 * picks the scratch by tint and fade, has fit() enlarge it if needed, then fills its top-left
 * corner through a lock. The returned texture stays owned here and holds its picture until the
 * next call with the same tint and fade.
 */
#include "engine/render/StretchScratch.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/PixelStretch.h"
#include "engine/render/SoftwarePictures.h"
#include "engine/resources/Texture.h"

namespace engine {

StretchScratch::StretchScratch(SDL_Renderer* renderer, Uint32 frameFormat)
    : renderer_(renderer), format_(SoftwarePictures::pictureFormat(frameFormat))
{
}

StretchScratch::~StretchScratch()
{
    // Runs while the renderer is still alive: SDL_DestroyRenderer frees its textures itself.
    for (Scratch& s : scratches_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
    }
}

bool StretchScratch::fit(Scratch& s, int width, int height)
{
    if (s.texture && s.width >= width && s.height >= height) return true;
    // Grown with some room, so that a picture growing by a pixel a frame
    // (a pop-in) does not make a new one every frame.
    const int w = std::max(s.width, width + width / 4);
    // Neither side ever shrinks: a 125 x 50 scratch asked for 100 x 60 becomes 125 x 75.
    const int h = std::max(s.height, height + height / 4);
    SDL_Texture* grown = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!grown) return false;
    // The old texture goes only once the new one exists, so a failure leaves the scratch usable.
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = {grown, w, h};
    return true;
}

SDL_Texture* StretchScratch::stretch(const Texture& texture, const SDL_Rect& source, int width, int height,
                                     unsigned way)
{
    // Tinted gives 1 and faded 2, so both together use scratch 3; the other Way bits are masked
    // out.
    const std::size_t i = (way & SoftwarePictures::kTinted ? 1u : 0u) | (way & SoftwarePictures::kFaded ? 2u : 0u);
    Scratch& s = scratches_[i];
    if (!fit(s, width, height)) {
        ENGINE_LOG_ERROR("Renderer: no scratch of %d x %d to scale \"%s\" into: %s", width, height,
                         texture.getName().c_str(), SDL_GetError());
        return nullptr;
    }
    // Only this corner is written; beyond it the scratch may hold older pixels, so the caller
    // copies just width x height.
    const SDL_Rect region{0, 0, width, height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(s.texture, &region, &pixels, &pitch) != 0) return nullptr;
    const bool stretched = PixelStretch::nearest(texture.getPixels(), source, pixels, pitch, width, height, format_);
    SDL_UnlockTexture(s.texture);
    return stretched ? s.texture : nullptr;
}

} // namespace engine
