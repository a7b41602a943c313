/*
 * Tears down the engine's global instances in a fixed order, starting with the Director, whose
 * scenes use the others. A getInstance() call made after that instance's turn would build a new
 * one that nothing here destroys, so each must go before those its destructor reaches for.
 */
#include "engine/platform/Instances.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Language.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/BitmapFontCache.h"
#include "engine/ui/FontMap.h"
#include "engine/ui/TtfFontCache.h"

namespace engine {

void destroyAllInstances()
{
    Director::destroyInstance();
    AudioEngine::destroyInstance();
    SettingsStore::destroyInstance();
    FrameCache::destroyInstance();
    TextureCache::destroyInstance();
    BitmapFontCache::destroyInstance();
    TtfFontCache::destroyInstance();
    FontMap::destroyInstance();
    LaunchOptions::destroyInstance();
    Language::destroyInstance();
    FileSystem::destroyInstance();
    // Last, so that objects the earlier steps leave in the pool are still drained.
    AutoreleasePool::destroyInstance();
}

} // namespace engine
