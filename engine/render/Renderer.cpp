#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

bool Renderer::saveScreenshot(const std::string& path)
{
    RgbaImage image;
    if (!readPixels(image)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENGINE_LOG_ERROR("Renderer: cannot wrap the frame for \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) ENGINE_LOG_ERROR("Renderer: cannot save screenshot \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace engine
