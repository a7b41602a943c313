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
// paths. A texture's pictures go when the texture does, and the least
// recently used go when the pictures would hold more than a budget of pixels
// (a texture that lives for the run, drawn in ever more ways, would otherwise
// keep a copy of itself for each).
class SoftwarePictures {
public:
    enum Way : unsigned { kScaled = 1, kTinted = 2, kFaded = 4, kCopied = 8 };

    // Pixels the pictures may hold together: every picture of the main sheet
    // and of a screen in the ways they are drawn, several times over.
    static constexpr std::size_t kPixelBudget = 4u << 20;

    // `frameFormat`: the pixel format of the frame they are drawn into.
    SoftwarePictures(SDL_Renderer* renderer, Uint32 frameFormat, std::size_t pixelBudget = kPixelBudget);
    ~SoftwarePictures();
    SoftwarePictures(const SoftwarePictures&) = delete;
    SoftwarePictures& operator=(const SoftwarePictures&) = delete;

    // The picture `source` (texture pixels, inside the texture) of `texture`
    // for drawing in `way` (Way bits), its pixels at (0, 0); made on first
    // use. Null (logged once) when SDL cannot make it.
    SDL_Texture* get(const Texture& texture, const SDL_Rect& source, unsigned way);
    std::size_t size() const { return pictures_.size(); }
    std::size_t pixels() const { return pixels_; }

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
    struct Picture {
        SDL_Texture* texture = nullptr; // null: it could not be made
        std::uint64_t lastUse = 0;
    };
    using Pictures = std::unordered_map<Key, Picture, KeyHash>;

    SDL_Texture* make(const Texture& texture, const SDL_Rect& source, unsigned way) const;
    void makeRoom(std::size_t pixels);
    Pictures::iterator drop(Pictures::iterator it);
    static void textureGone(std::uint64_t serial, void* self);

    SDL_Renderer* renderer_;
    Uint32 format_;
    std::size_t budget_;
    Pictures pictures_;
    std::size_t pixels_ = 0;
    std::uint64_t uses_ = 0;
};

} // namespace engine
