/*
 * Loads and unloads sprite sheets by name with a use count, so a sheet shared by several screens
 * stays loaded until its last user lets go. Each load must be matched by one unload.
 */
#include "common/ScreenSheet.h"

#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"

namespace {

std::map<std::string, int>& useCounts()
{
    static std::map<std::string, int> counts;
    return counts;
}

} // namespace

void ScreenSheet::load(const char* name)
{
    engine::FrameCache::getInstance()->addFramesWithFile(std::string(name) + ".plist");
    ++useCounts()[name];
}

void ScreenSheet::unload(const char* name)
{
    auto found = useCounts().find(name);
    if (found == useCounts().end()) {
        engine::logPrint(engine::LogPriority::Warn, "screens", "sprite sheet \"%s\" unloaded more often than loaded",
                         name);
        return;
    }
    if (--found->second > 0) return;
    // Erasing at zero keeps only sheets in use in the map, so one unload too many finds no entry
    // and is logged.
    useCounts().erase(found);
    engine::FrameCache::getInstance()->removeFramesFromFile(std::string(name) + ".plist");
    engine::TextureCache::getInstance()->removeTexture(std::string(name) + ".png");
}

int ScreenSheet::getUseCount(const char* name)
{
    const auto found = useCounts().find(name);
    return found == useCounts().end() ? 0 : found->second;
}
