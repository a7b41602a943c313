#pragma once

#include <cstdint>
#include <unordered_map>

#include <SDL.h>

namespace engine {

class Texture;

// For SDL's software renderer: each picture (a texture's source rectangle)
// as an SDL texture of its own, one for each way it is drawn: scaled or not,
// tinted or not, faded or not, copied or blended. SDL's software renderer
// works a texture's blit out again, and allocates, whenever the texture is
// drawn in another way than the time before; a picture drawn one way from
// its own texture keeps its blit from frame to frame. The pictures are in
// the frame's pixel format, so copying and blending them takes SDL's direct
// paths. A texture's pictures go when the texture does.
class SoftwarePictures {
public:
    enum Way : unsigned { kScaled = 1, kTinted = 2, kFaded = 4, kCopied = 8 };

    // `frameFormat`: the pixel format of the frame they are drawn into.
    SoftwarePictures(SDL_Renderer* renderer, Uint32 frameFormat);
    ~SoftwarePictures();
    SoftwarePictures(const SoftwarePictures&) = delete;
    SoftwarePictures& operator=(const SoftwarePictures&) = delete;

    // The picture `source` (texture pixels, inside the texture) of `texture`
    // for drawing in `way` (Way bits), its pixels at (0, 0); made on first
    // use. Null (logged once) when SDL cannot make it.
    SDL_Texture* get(const Texture& texture, const SDL_Rect& source, unsigned way);
    std::size_t size() const { return pictures_.size(); }

    // The frame's layout with an alpha channel (a window's surface often has
    // none; pictures need theirs to be blended).
    static Uint32 pictureFormat(Uint32 frameFormat);

private:
    struct Key {
        std::uint64_t serial = 0;
        int x = 0, y = 0, w = 0, h = 0;
        unsigned way = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    SDL_Texture* make(const Texture& texture, const SDL_Rect& source, unsigned way) const;
    static void textureGone(std::uint64_t serial, void* self);

    SDL_Renderer* renderer_;
    Uint32 format_;
    std::unordered_map<Key, SDL_Texture*, KeyHash> pictures_; // null: could not be made
};

} // namespace engine
