#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

namespace engine {
class DrawList;
}

// The frame a careful programmer would write by hand with SDL alone, to
// measure the engine against: the same pictures (loaded from the same PNGs
// with SDL_image), each scaled once to the size it is drawn at into a
// texture of the frame's own pixel format, opaque ones copied without
// blending, a clear skipped when an opaque picture covers the frame, and
// nothing else.
//
// What to draw is taken from the engine's draw list of the same frame, once,
// outside the timed loop (record), and turned into its own list of textures
// and pixel rectangles; replay then draws that list with plain SDL calls.
// The only pixels it takes from the engine are those of rendered text, which
// has no PNG to load.
class HandLoop {
public:
    // Draws into `renderer`, whose frame is `width` x `height` pixels in
    // `format`, at `scale` frame pixels per window point.
    HandLoop(SDL_Renderer* renderer, Uint32 format, int width, int height, float scale);
    ~HandLoop();
    HandLoop(const HandLoop&) = delete;
    HandLoop& operator=(const HandLoop&) = delete;

    // Forgets the recorded frames (their textures stay for the next ones).
    void clearFrames();
    // Adds one frame: what `list` draws. False (with `error`) when a picture
    // cannot be loaded.
    bool record(const engine::DrawList& list, std::string& error);
    std::size_t frameCount() const { return frames_.size(); }
    // Draws recorded frame `i` and presents it.
    void replay(std::size_t i);

private:
    struct Item {
        SDL_Texture* texture = nullptr; // null: a fill
        SDL_Rect dst{};
        SDL_Color color{}; // tint and alpha, or the fill's colour
        int clip = -1;     // index into clips_, -1 for none
    };
    struct Frame {
        std::size_t first = 0;
        std::size_t count = 0;
        bool clear = true; // false: its first item is opaque and covers the frame
    };
    // A picture: file (or texture name), source rectangle, drawn size.
    using Key = std::tuple<std::string, int, int, int, int, int, int>;
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    SDL_Rect toPixels(float x0, float y0, float x1, float y1) const;
    const Picture* picture(const void* engineTexture, const SDL_Rect& source, int width, int height,
                           std::string& error);
    SDL_Surface* sourceImage(const void* engineTexture, std::string& error);

    SDL_Renderer* renderer_;
    Uint32 format_;
    int width_;
    int height_;
    float scale_;
    std::vector<Item> items_;
    std::vector<Frame> frames_;
    std::vector<SDL_Rect> clips_;
    std::map<Key, Picture> pictures_;
    std::map<std::string, SDL_Surface*> images_; // decoded PNGs, RGBA32
};
