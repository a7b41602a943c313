/*
 * Exercises the texture cache over picture files written into a test asset tree: loading by name,
 * lookup by key, removal and reference counts. Textures come back autoreleased, so a fresh one is
 * held by the pool as well as by the cache. Tests that judge who holds a texture therefore drain
 * the pool first, and only then remove entries or read counts. The log is checked when a load
 * fails.
 */
#include <gtest/gtest.h>

#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine_resources/AssetTree.h"

namespace {

using engine::Texture;
using engine::TextureCache;

class TextureCacheTest : public slidora_test::AssetTree {
protected:
    void releaseAll() override { cache.clear(); }

    // Built from the fixture's inherited `files`, which the base class sets up first.
    TextureCache cache{files};
};

TEST_F(TextureCacheTest, LoadsThroughTheSearchPathsOnce)
{
    writePicture("title_gameimage.png", 8, 4);
    Texture* first = cache.addImage("title_gameimage.png");
    ASSERT_NE(first, nullptr) << log.text();
    EXPECT_EQ(first->getName(), dir.path("images/title_gameimage.png"));
    EXPECT_EQ(cache.addImage("title_gameimage.png"), first);
    EXPECT_EQ(cache.textureForKey("title_gameimage.png"), first);
    EXPECT_EQ(cache.count(), 1u);
}

TEST_F(TextureCacheTest, MissingImageIsLoggedAndNothingIsCached)
{
    EXPECT_EQ(cache.addImage("nothing.png"), nullptr);
    EXPECT_TRUE(log.hasError({"nothing.png"})) << log.text();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.textureForKey("nothing.png"), nullptr);
}

TEST_F(TextureCacheTest, RemovingOneTextureLeavesTheOthers)
{
    writePicture("a.png", 2, 2);
    writePicture("b.png", 2, 2);
    ASSERT_NE(cache.addImage("a.png"), nullptr);
    Texture* b = cache.addImage("b.png");
    engine::AutoreleasePool::getInstance()->drain();
    // Counted after the drain, when the cache holds the last reference to each picture. Removing
    // a.png must then lower the count by exactly one.
    const auto live = engine::Ref::liveCount();

    EXPECT_TRUE(cache.removeTexture("a.png"));
    EXPECT_FALSE(cache.removeTexture("a.png"));
    EXPECT_EQ(engine::Ref::liveCount(), live - 1) << "nothing else held a.png";
    EXPECT_EQ(cache.textureForKey("b.png"), b);
    EXPECT_TRUE(cache.removeTexture(b));
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, ARemovedTextureLivesWhileSomeoneHoldsIt)
{
    writePicture("held.png", 3, 3, {9, 8, 7, 255});
    Texture* held = cache.addImage("held.png");
    // Must come before the drain and the removal. After both, this reference alone keeps the
    // texture alive for the pixel read.
    held->retain();
    engine::AutoreleasePool::getInstance()->drain();
    cache.removeTexture("held.png");
    EXPECT_EQ(held->pixelAt(1, 1), (engine::Color4B{9, 8, 7, 255}));
    held->release();
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUse)
{
    writePicture("used.png", 1, 1);
    writePicture("unused.png", 1, 1);
    Texture* used = cache.addImage("used.png");
    cache.addImage("unused.png");
    // Makes "used" differ from "unused": after the drain one has a second holder and the other has
    // just the cache.
    used->retain();
    engine::AutoreleasePool::getInstance()->drain();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("used.png"), used);
    EXPECT_EQ(cache.textureForKey("unused.png"), nullptr);
    used->release();
}

TEST_F(TextureCacheTest, AddTextureReplacesUnderAKey)
{
    const std::uint8_t px[4] = {1, 1, 1, 1};
    Texture* one = Texture::createWithPixels(px, 1, 1, "one");
    Texture* two = Texture::createWithPixels(px, 1, 1, "two");
    cache.addTexture("label", one);
    cache.addTexture("label", one); // the same again: still one reference held
    cache.addTexture("label", two);
    EXPECT_EQ(cache.textureForKey("label"), two);
    engine::AutoreleasePool::getInstance()->drain();
    // With the pool drained, the one reference left is the cache's own.
    EXPECT_EQ(two->referenceCount(), 1u);
}

} // namespace
