#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

bool Renderer::saveScreenshot(const std::string& path)
{
    RgbaImage image;
    if (!readPixels(image)) return false;
    // stb writes the PNG itself: the game's binary loads no image library
    // for it at launch.
    errno = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        ENGINE_LOG_ERROR("Renderer: cannot save screenshot \"%s\": %s", path.c_str(),
                         errno != 0 ? std::strerror(errno) : "the PNG could not be written");
        return false;
    }
    return true;
}

} // namespace engine
