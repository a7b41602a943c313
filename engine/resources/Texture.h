#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// A picture in memory. The pixels live in an SDL_Surface (RGBA, 8 bits per
// channel) that the texture keeps, so sizes and pixels are known with no
// renderer at all; the renderer's own copy is made on first draw.
class Texture : public Ref {
public:
    // Decodes an image file at a plain path (PNG through SDL2_image).
    // Missing or undecodable: logged with the path, null.
    static Texture* createWithFile(const std::string& path);
    // Copies `surface` (any pixel format); the caller keeps and frees its own.
    // `name` labels the texture in log lines.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& name = "surface");
    // Copies `width` x `height` RGBA pixels, rows top to bottom, 4 bytes each.
    static Texture* createWithPixels(const std::uint8_t* rgba, int width, int height,
                                     const std::string& name = "pixels");

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    Size getPixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The file path, or the label given at creation.
    const std::string& getName() const { return name_; }
    // One pixel, (0, 0) being the top-left; transparent black outside.
    Color4B pixelAt(int x, int y) const;
    SDL_Surface* getSurface() const { return surface_; }

    // The renderer's copy, made from the surface the first time `renderer`
    // asks (one renderer at a time). Null when SDL cannot make it (logged once).
    SDL_Texture* rendererTexture(SDL_Renderer* renderer) const;
    // Drops the renderer's copy; the next draw makes it again.
    void releaseRendererTexture() const;
    // Called by a renderer before it goes away: every texture drops the copy
    // it made for that renderer (SDL frees them with the renderer).
    static void forgetRenderer(SDL_Renderer* renderer);

    // Public for autoreleased(); owners drop their reference with release().
    ~Texture() override;

protected:
    Texture() = default;

private:
    bool initWithSurface(SDL_Surface* surface, const std::string& name);

    SDL_Surface* surface_ = nullptr;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    mutable SDL_Renderer* owner_ = nullptr;
    mutable SDL_Texture* rendererTexture_ = nullptr;
};

} // namespace engine
