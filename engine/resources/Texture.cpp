#include "engine/resources/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <set>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Textures that hold a renderer's copy, so that a renderer going away can
// make them let go of it (SDL frees those copies with the renderer). Never
// destroyed: textures held by static caches are released at exit after any
// ordinary static would be gone.
std::set<const Texture*>& texturesWithCopies()
{
    static auto* live = new std::set<const Texture*>();
    return *live;
}

} // namespace

Texture* Texture::createWithFile(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ENGINE_LOG_ERROR("Texture: cannot load image \"%s\": %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    auto* texture = new Texture();
    const bool ok = texture->initWithSurface(loaded, path);
    SDL_FreeSurface(loaded);
    return autoreleased(texture, ok);
}

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name)
{
    if (!surface) {
        ENGINE_LOG_ERROR("Texture: no surface given for \"%s\"", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture();
    return autoreleased(texture, texture->initWithSurface(surface, name));
}

Texture* Texture::createWithPixels(const std::uint8_t* rgba, int width, int height, const std::string& name)
{
    if (!rgba || width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("Texture: no pixels or a bad size (%d x %d) for \"%s\"", width, height, name.c_str());
        return nullptr;
    }
    // Wraps the caller's pixels without copying; initWithSurface copies them.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!view) {
        ENGINE_LOG_ERROR("Texture: cannot wrap pixels for \"%s\": %s", name.c_str(), SDL_GetError());
        return nullptr;
    }
    Texture* texture = createWithSurface(view, name);
    SDL_FreeSurface(view);
    return texture;
}

bool Texture::initWithSurface(SDL_Surface* surface, const std::string& name)
{
    name_ = name;
    // One pixel layout for every texture keeps pixel reads and uploads simple.
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!surface_) {
        ENGINE_LOG_ERROR("Texture: cannot convert the pixels of \"%s\": %s", name.c_str(), SDL_GetError());
        return false;
    }
    width_ = surface_->w;
    height_ = surface_->h;
    return true;
}

Texture::~Texture()
{
    releaseRendererTexture();
    if (surface_) SDL_FreeSurface(surface_);
}

Color4B Texture::pixelAt(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

SDL_Texture* Texture::rendererTexture(SDL_Renderer* renderer) const
{
    if (!renderer || !surface_) return nullptr;
    if (owner_ == renderer) return rendererTexture_;
    releaseRendererTexture();
    owner_ = renderer;
    rendererTexture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    // Registered even on failure: owner_ stays set, so the failure is logged
    // once rather than every frame, until that renderer goes away.
    texturesWithCopies().insert(this);
    if (!rendererTexture_) {
        ENGINE_LOG_ERROR("Texture: the renderer cannot take \"%s\" (%d x %d): %s", name_.c_str(), width_,
                         height_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(rendererTexture_, SDL_BLENDMODE_BLEND);
    return rendererTexture_;
}

void Texture::releaseRendererTexture() const
{
    if (rendererTexture_) SDL_DestroyTexture(rendererTexture_);
    if (owner_) texturesWithCopies().erase(this);
    rendererTexture_ = nullptr;
    owner_ = nullptr;
}

void Texture::forgetRenderer(SDL_Renderer* renderer)
{
    std::set<const Texture*>& live = texturesWithCopies();
    for (auto it = live.begin(); it != live.end();) {
        const Texture* t = *it;
        if (t->owner_ == renderer) {
            if (t->rendererTexture_) SDL_DestroyTexture(t->rendererTexture_);
            t->rendererTexture_ = nullptr;
            t->owner_ = nullptr;
            it = live.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
