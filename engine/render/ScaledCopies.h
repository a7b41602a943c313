#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

namespace engine {

class Texture;

// For SDL's software renderer: pictures drawn scaled, each stretched once
// into a texture of the size it is drawn at and kept, so that a frame copies
// or blends it unscaled instead of scaling it again: a background stretched
// over the window, a shrunk label, and each size of an animation that plays
// again (a button popping in, a window opening). A copy is made the first
// time a picture is drawn at a size and in a way (tinted or not, faded or
// not, opaque or blended), so a new window size makes new ones. The least
// recently used copies go when the copies would hold more than a budget of
// pixels, and a texture's copies go with it; what does not fit is drawn
// through the StretchScratch instead.
class ScaledCopies {
public:
    // `frameFormat`: the pixel format of the frame the copies are drawn into.
    ScaledCopies(SDL_Renderer* renderer, Uint32 frameFormat);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The copy of `source` (texture pixels) of `texture` stretched (nearest
    // pixel, as PixelStretch) to `width` x `height`, for drawing in `way`
    // (SoftwarePictures::Way bits), made now if there is none. Null when it
    // is larger than the budget or cannot be made.
    SDL_Texture* get(const Texture& texture, const SDL_Rect& source, int width, int height, unsigned way);
    // Whether this is the first time such a copy is asked about: none is
    // kept and none was asked about before (this one is remembered). A
    // picture stretched once only, as a launch's first frame does, is better
    // stretched straight into the frame: its copy waits until it is wanted
    // again.
    bool firstUse(const Texture& texture, const SDL_Rect& source, int width, int height, unsigned way);
    void clear();
    std::size_t size() const { return copies_.size(); }
    std::size_t pixels() const { return pixels_; }

    // Pixels the copies may hold together: the animations of a screen, a
    // window-sized background or two.
    static constexpr std::size_t kPixelBudget = 8u << 20;

private:
    struct Key {
        std::uint64_t serial = 0;
        int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
        unsigned way = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr; // null: it could not be made
        std::uint64_t lastUse = 0;
    };

    SDL_Texture* make(const Texture& texture, const SDL_Rect& source, int width, int height, unsigned way) const;
    void makeRoom(std::size_t pixels);
    void drop(std::unordered_map<Key, Copy, KeyHash>::iterator it);
    static void textureGone(std::uint64_t serial, void* self);

    SDL_Renderer* renderer_;
    Uint32 frameFormat_;
    Uint32 pictureFormat_;
    std::unordered_map<Key, Copy, KeyHash> copies_;
    std::unordered_set<Key, KeyHash> sighted_; // asked for once, not made
    std::size_t pixels_ = 0;
    std::uint64_t uses_ = 0;
};

} // namespace engine
