// The built sheets as the game's engine reads them: through the search paths
// the start-up installs, into one frame cache, with no line of complaint.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/TextureCache.h"
#include "tests/assets/BuiltSheets.h"
#include "tests/assets/ScreenFrames.h"

namespace {

class EngineLoadsAssetsTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const engine::LogLine& line) {
            if (line.priority >= engine::LogPriority::Warn) complaints_.push_back(line.message);
        });
        files_.setRoot(assets_test::assetRoot());
        files_.setSearchPaths({"data", "fonts", "images", "sounds"});
    }
    void TearDown() override
    {
        frames_.clear();
        textures_.clear();
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "frames or textures left alive";
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }
    std::string complaints() const
    {
        std::string all;
        for (const auto& c : complaints_) all += c + "\n";
        return all;
    }

    std::int64_t liveAtStart_ = engine::Ref::liveCount();
    std::vector<std::string> complaints_;
    engine::FileSystem files_;
    engine::TextureCache textures_{files_};
    engine::FrameCache frames_{textures_, files_};
};

// Every sheet at once, as the main sheet stays loaded beside each screen's:
// no refusal, no size mismatch, no frame replaced by another sheet's.
TEST_F(EngineLoadsAssetsTest, EverySheetLoadsCleanlyIntoOneFrameCache)
{
    for (const assets_test::SheetFrames& sheet : assets_test::kScreensAskFor) {
        ASSERT_TRUE(frames_.addFramesWithFile(sheet.plist)) << sheet.plist << "\n" << complaints();
    }
    EXPECT_TRUE(complaints_.empty()) << complaints();
    for (const assets_test::SheetFrames& sheet : assets_test::kScreensAskFor) {
        std::string error;
        auto built = assets_test::readBuiltSheet(sheet.plist, error);
        ASSERT_TRUE(built.has_value()) << error;
        for (const char* name : sheet.frames) {
            engine::SpriteFrame* frame = frames_.frameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            const auto& placed = built->frames.at(name);
            EXPECT_EQ(frame->getSizeInPixels(),
                      engine::Size(static_cast<float>(placed.width), static_cast<float>(placed.height)))
                << name;
        }
    }
}

// A screen's sheet goes when the screen goes; the main sheet's frames stay.
TEST_F(EngineLoadsAssetsTest, AScreenSheetUnloadsWithoutTouchingTheMainSheet)
{
    ASSERT_TRUE(frames_.addFramesWithFile("main_gameimage.plist"));
    const std::size_t mainFrames = frames_.count();
    ASSERT_TRUE(frames_.addFramesWithFile("help_gameimage.plist"));
    frames_.removeFramesFromFile("help_gameimage.plist");
    EXPECT_EQ(frames_.count(), mainFrames);
    EXPECT_FALSE(frames_.hasFrame("help_easy_jp.png"));
    EXPECT_TRUE(frames_.hasFrame("main_cube_1.png"));
}

} // namespace
