/*
 * Gives the engine's single instances settings and contents that differ from their defaults,
 * destroys them together, and then checks that newly obtained ones show none of it. The live
 * object count, taken first and compared right after the destruction, shows whether a cache still
 * holds a texture or frame. The order matters, since asking for an instance afterwards creates it
 * again.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Language.h"
#include "engine/base/Ref.h"
#include "engine/platform/Instances.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/FontMap.h"

namespace {

// What one case leaves in the single instances is gone for the next: each
// comes back as new, and the objects the caches held are released.
TEST(InstancesTest, DestroyAllInstancesStartsEveryServiceAfresh)
{
    // The count is a baseline, not assumed to be zero, so objects alive before this test do not
    // disturb the comparison.
    const std::int64_t liveAtStart = engine::Ref::liveCount();
    engine::FileSystem::getInstance()->setRoot("/somewhere");
    engine::FileSystem::getInstance()->setSearchPaths({"data"});
    engine::Language::getInstance()->setOverride(engine::LanguageType::Japanese);
    engine::LaunchOptions::getInstance()->seed = 7;
    engine::FontMap::getInstance()->map("Arial", {"/fonts/arial.ttf", 0});
    const std::uint8_t pixels[2 * 2 * 4] = {};
    // The test never releases the texture itself, so the count balances only if the teardown drops
    // the last reference.
    engine::Texture* texture = engine::Texture::createWithPixels(pixels, 2, 2);
    ASSERT_NE(texture, nullptr);
    engine::TextureCache::getInstance()->addTexture("pixels", texture);
    engine::FrameCache::getInstance()->addFrame(
        "frame.png", engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), "frame.png"));
    engine::Director::getInstance()->setContentScaleFactor(2.f);
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);

    engine::destroyAllInstances();

    EXPECT_EQ(engine::Ref::liveCount(), liveAtStart) << "a cache kept what it held";
    // Uses peekInstance() because getInstance() would create the director; it must stay ahead of
    // the getInstance() call for the director below.
    EXPECT_EQ(engine::Director::peekInstance(), nullptr);
    EXPECT_TRUE(engine::FileSystem::getInstance()->getRoot().empty());
    EXPECT_TRUE(engine::FileSystem::getInstance()->getSearchPaths().empty());
    EXPECT_FALSE(engine::Language::getInstance()->getOverride().has_value());
    EXPECT_FALSE(engine::LaunchOptions::getInstance()->seed.has_value());
    EXPECT_EQ(engine::FrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance()->count(), 0u);
    EXPECT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.f);
    // The checks above brought instances back, so they are removed again before the next test.
    engine::destroyAllInstances();
}

} // namespace
