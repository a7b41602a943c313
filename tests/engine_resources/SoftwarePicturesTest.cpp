// The software renderer's pictures stay within their budget of pixels: a
// texture that lives for the run, drawn in ever more ways, does not make the
// run's memory grow without end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/render/SoftwarePictures.h"
#include "engine/resources/Texture.h"

namespace {

using engine::SoftwarePictures;
using engine::Texture;

class SoftwarePicturesBudget : public ::testing::Test {
protected:
    // Four 5 x 4 pictures fit in the budget, a fifth does not.
    static constexpr std::size_t kBudget = 80;

    void SetUp() override
    {
        frame = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(frame, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(frame);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        const std::vector<std::uint8_t> px(20 * 4 * 4, 200);
        texture = Texture::createWithPixels(px.data(), 20, 4, "strip");
        texture->retain();
    }
    void TearDown() override
    {
        if (texture) texture->release();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (frame) SDL_FreeSurface(frame);
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart);
    }
    // The 5 x 4 picture at column `i` (0..3) of the strip.
    static SDL_Rect picture(int i) { return SDL_Rect{i * 5, 0, 5, 4}; }

    std::int64_t liveAtStart = engine::Ref::liveCount();
    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    Texture* texture = nullptr;
};

TEST_F(SoftwarePicturesBudget, TheLeastRecentlyUsedGoWhenTheBudgetIsFull)
{
    SoftwarePictures pictures(renderer, SDL_PIXELFORMAT_ARGB8888, kBudget);
    std::vector<SDL_Texture*> made;
    for (int i = 0; i < 4; ++i) made.push_back(pictures.get(*texture, picture(i), 0));
    for (SDL_Texture* t : made) ASSERT_NE(t, nullptr);
    EXPECT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures.pixels(), kBudget);
    // Picture 0 used again: picture 1 is now the least recently used.
    EXPECT_EQ(pictures.get(*texture, picture(0), 0), made[0]);

    // A new way of drawing is a new picture; it pushes out picture 1 alone.
    ASSERT_NE(pictures.get(*texture, picture(2), SoftwarePictures::kTinted), nullptr);
    EXPECT_EQ(pictures.size(), 4u);
    EXPECT_LE(pictures.pixels(), kBudget);
    EXPECT_EQ(pictures.get(*texture, picture(0), 0), made[0]);
    EXPECT_EQ(pictures.get(*texture, picture(3), 0), made[3]);
    EXPECT_EQ(pictures.size(), 4u);

    // However many ways a picture is drawn in, the budget holds.
    for (unsigned way = 0; way < 16; ++way) pictures.get(*texture, picture(1), way);
    EXPECT_LE(pictures.pixels(), kBudget);
    EXPECT_EQ(pictures.size(), 4u);
}

TEST_F(SoftwarePicturesBudget, ATextureGoneTakesItsPicturesAndTheirPixels)
{
    SoftwarePictures pictures(renderer, SDL_PIXELFORMAT_ARGB8888, kBudget);
    pictures.get(*texture, picture(0), 0);
    pictures.get(*texture, picture(1), SoftwarePictures::kFaded);
    EXPECT_EQ(pictures.pixels(), 40u);
    texture->release();
    texture = nullptr;
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(pictures.size(), 0u);
    EXPECT_EQ(pictures.pixels(), 0u);
}

} // namespace
