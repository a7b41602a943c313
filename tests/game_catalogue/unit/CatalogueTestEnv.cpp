/*
 * Gives each catalogue test a clean engine and checks that it leaves nothing behind. SetUp notes
 * the number of live objects, redirects the log, and points the engine's shared instances at
 * fixtures, a private settings file and a silent backend. TearDown resets those instances and
 * compares the count again. The order matters in both: the count is taken before anything is made
 * and compared only after everything is let go.
 */
#include "tests/game_catalogue/unit/CatalogueTestEnv.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileSystem.h"
#include "engine/base/Ref.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/SettingsStore.h"
#include "puzzle/GameTypes.h"
#include "puzzle/StageList.h"
#include "tests/support/ResetInstances.h"

namespace {

// Cube pictures are drawn for 640 x 960 like the real ones: 90 pixels, 45
// points at content scale 2.
constexpr int kCubePixels = 90;

std::string uniqueSettingsPath()
{
    // This is null unless a test is running, so the path can only be made from SetUp or later.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise be taken for folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps apart the suites of two builds run at once.
    return (std::filesystem::path(::testing::TempDir()) /
            ("catalogue_" + std::to_string(::getpid()) + "_" + name + ".xml"))
        .string();
}

} // namespace

void CatalogueTest::SetUp()
{
    // Objects still waiting in the pool would raise the starting count, and their later release
    // could then hide a leak.
    drainPool();
    liveAtStart_ = engine::Ref::liveCount();
    // The sink captures this fixture, so it must be taken out again before the fixture is
    // destroyed; TearDown does that.
    oldSink_ = engine::setLogSink([this](const engine::LogLine& line) { log_.push_back(line); });

    useAssetRoot(fixturesDir());
    settingsPath_ = uniqueSettingsPath();
    // A file left by a run that broke off would bring its old settings into this test.
    std::filesystem::remove(settingsPath_);
    engine::SettingsStore::getInstance()->setPath(settingsPath_);
    engine::AudioEngine::getInstance()->selectBackend(engine::AudioEngine::Backend::Silent);
    setWindowSize({320.f, 480.f});
    registerCubeFrames();
}

void CatalogueTest::TearDown()
{
    // Comes before the count, because the shared instances hold objects such as the cube frames
    // from SetUp. The log sink is still in place, so lines written during the reset are kept too.
    slidora_test::resetAllInstances();
    std::filesystem::remove(settingsPath_);
    engine::setLogSink(oldSink_);
    EXPECT_EQ(engine::Ref::liveCount(), liveAtStart_) << "engine objects left alive by the test";
}

std::string CatalogueTest::fixturesDir(const std::string& sub)
{
    const char* source = std::getenv("SLIDORA_SOURCE_DIR");
    // Without the variable, the path is relative to the current folder, which must then be the
    // source root.
    std::filesystem::path dir = std::filesystem::path(source ? source : ".") / "tests/game_catalogue/fixtures";
    if (!sub.empty()) dir /= sub;
    return dir.string();
}

void CatalogueTest::useAssetRoot(const std::string& root)
{
    engine::FileSystem& files = *engine::FileSystem::getInstance();
    files.setRoot(root);
    // Lets tests name a file without its folder, as in "SE_Enter.wav".
    files.setSearchPaths({"data", "fonts", "images", "sounds"});
}

void CatalogueTest::setWindowSize(engine::Size size)
{
    engine::Director* director = engine::Director::getInstance();
    // Replaces the view set before, so a test may call this again to change the window midway.
    director->setView(engine::View::create("catalogue test", size));
    director->setContentScaleFactor(2.f);
}

std::vector<std::string> CatalogueTest::logLinesWith(const std::string& part) const
{
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log_)
        if (line.message.find(part) != std::string::npos) lines.push_back(line.message);
    return lines;
}

void CatalogueTest::drainPool()
{
    engine::AutoreleasePool::getInstance()->drain();
}

void CatalogueTest::registerCubeFrames()
{
    // Four bytes a pixel, 90 * 90 * 4 = 32400 in all, filled anew for each colour.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kCubePixels * kCubePixels * 4));
    // Counts from 0 up to and including kColorCount, so there is one frame more than that
    // constant. Every fourth byte is alpha and stays 255; colour 2, for example, gets 2 * 50 = 100
    // in red, green and blue.
    for (int color = 0; color <= kColorCount; ++color) {
        // A distinct grey per colour so a wrong frame would show.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(color * 50);
        const std::string name = "main_cube_" + std::to_string(color) + ".png";
        engine::Texture* texture = engine::Texture::createWithPixels(pixels.data(), kCubePixels, kCubePixels, name);
        // A failed ASSERT returns from this function only, not from SetUp, and it needs the
        // function to be void.
        ASSERT_NE(texture, nullptr);
        engine::SpriteFrame* frame =
            engine::SpriteFrame::create(texture, engine::Rect(0.f, 0.f, kCubePixels, kCubePixels), name);
        ASSERT_NE(frame, nullptr);
        engine::FrameCache::getInstance()->addFrame(name, frame);
    }
    // The frames are in the cache by now, so what the pool alone still held can go before the test
    // begins.
    drainPool();
}
