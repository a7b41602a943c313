#include "common/ScreenSheet.h"

#include <string>

#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"

void ScreenSheet::load(const char* name)
{
    engine::FrameCache::getInstance()->addFramesWithFile(std::string(name) + ".plist");
}

void ScreenSheet::unload(const char* name)
{
    engine::FrameCache::getInstance()->removeFramesFromFile(std::string(name) + ".plist");
    engine::TextureCache::getInstance()->removeTexture(std::string(name) + ".png");
}
