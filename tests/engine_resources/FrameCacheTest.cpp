/*
 * Tests how sheets of named frames enter the frame cache, are refused, replaced and removed, and
 * how pictures decoded ahead reach that load. The fixture writes two good sheets with their
 * pictures into a temporary asset tree; the tests load them through the frame cache, which gets
 * its textures from the texture cache, and then check the cache, the log and the count of live
 * objects. References held by the autorelease pool also keep objects alive, so tests drain it
 * before they count. The base fixture empties both caches at the end and expects the count it
 * started with.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/resources/FrameCache.h"
#include "engine/resources/ImagePrefetch.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "tests/engine_base/CaseName.h"
#include "tests/engine_resources/AssetTree.h"

namespace {

using engine::FrameCache;
using engine::Rect;
using engine::SpriteFrame;
using engine::Value;
using slidora_test::FrameSpec;
using slidora_test::sheetValue;

// Holds the two caches under test, made anew for each test. The main sheet has three frames and
// the help sheet one; the counts expected below rest on these numbers.
class FrameCacheTest : public slidora_test::AssetTree {
protected:
    void SetUp() override
    {
        writePicture("main_gameimage.png", 64, 32);
        writeSheet("main_gameimage.plist",
                   sheetValue("main_gameimage.png", 64, 32,
                              {{"main_bg.png", 0, 0, 32, 32}, {"main_cube_1.png", 32, 0, 16, 16},
                               {"main_cube_2.png", 48, 16, 16, 16}}));
        writePicture("help_gameimage.png", 16, 16);
        writeSheet("help_gameimage.plist",
                   sheetValue("help_gameimage.png", 16, 16, {{"help_easy_en.png", 0, 0, 16, 16}}));
    }
    // The base TearDown calls this between two drains of the pool: whatever the caches let go here
    // must be gone before the live count is compared.
    void releaseAll() override
    {
        frames.clear();
        textures.clear();
    }

    // Declared before frames, which is built with a reference to it: members are constructed in
    // this order and destroyed in reverse, so the texture cache is there for as long as the frame
    // cache.
    engine::TextureCache textures{files};
    FrameCache frames{textures, files};
};

TEST_F(FrameCacheTest, LoadsTheFramesOfASheetWithTheirRectangles)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist")) << log.text();
    EXPECT_TRUE(frames.isSheetLoaded("main_gameimage.plist"));
    EXPECT_EQ(frames.count(), 3u);

    SpriteFrame* cube = frames.frameByName("main_cube_2.png");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->getRectInPixels(), Rect(48, 16, 16, 16));
    EXPECT_EQ(cube->getName(), "main_cube_2.png");
    // The frame uses the very texture the texture cache holds, filed under the picture's name and
    // not the sheet's.
    EXPECT_EQ(cube->getTexture(), textures.textureForKey("main_gameimage.png"));
    EXPECT_EQ(frames.frameByName("main_bg.png")->getSizeInPixels(), engine::Size(32, 32));
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 0u) << log.text();
}

// Opaque frames are drawn without blending: the sheet says which they are
// or, when it does not, the loader looks at their pixels.
TEST_F(FrameCacheTest, AFrameIsOpaqueAsTheSheetSaysOrAsItsPixelsShow)
{
    // Opaque on the left half, one translucent pixel column on the right.
    ASSERT_TRUE(slidora_test::writePng(dir.path("images/mixed.png"), 16, 8, [](int x, int) {
        // Only column 12 has alpha 254, one step below opaque. A frame over x 8 to 15 includes it,
        // one over x 0 to 7 does not.
        return x == 12 ? engine::Color4B{10, 20, 30, 254} : engine::Color4B{10, 20, 30, 255};
    }));
    // The first two frames say nothing, so their pixels decide. The next two are given a flag that
    // contradicts their pixels, which shows that the flag wins.
    Value sheet = sheetValue("mixed.png", 16, 8,
                             {{"solid.png", 0, 0, 8, 8}, {"holed.png", 8, 0, 8, 8}, {"said.png", 8, 0, 8, 8},
                              {"denied.png", 0, 0, 8, 8}, {"garbled.png", 0, 0, 8, 8}});
    engine::ValueMap& f = sheet.map()["frames"].map();
    f["said.png"].map()["opaque"] = Value(true);    // taken at its word
    f["denied.png"].map()["opaque"] = Value(false);
    f["garbled.png"].map()["opaque"] = Value("yes"); // not a boolean: the pixels decide
    writeSheet("mixed.plist", sheet);
    ASSERT_TRUE(frames.addFramesWithFile("mixed.plist")) << log.text();

    EXPECT_TRUE(frames.frameByName("solid.png")->isOpaque());
    EXPECT_FALSE(frames.frameByName("holed.png")->isOpaque());
    EXPECT_TRUE(frames.frameByName("said.png")->isOpaque());
    EXPECT_FALSE(frames.frameByName("denied.png")->isOpaque());
    EXPECT_TRUE(frames.frameByName("garbled.png")->isOpaque());
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"garbled.png", "opaque"})) << log.text();
    // Exactly one warning: a missing flag is normal and a flag that contradicts the pixels goes
    // unreported.
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 1u) << log.text();
}

// The first screen's sheets are decoded ahead, on threads of their own, and
// the load takes the picture decoded then, once.
TEST_F(FrameCacheTest, APrefetchedSheetLoadsThePictureDecodedAhead)
{
    // Prefetched pictures are asked for by the same full path they were started with, not by the
    // name used in the sheet.
    const std::string picture = files.fullPathFor("help_gameimage.png");
    engine::ImagePrefetch::start({picture});
    const std::optional<engine::RgbaImage> ahead = engine::ImagePrefetch::take(picture);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(ahead->width, 16);
    EXPECT_FALSE(engine::ImagePrefetch::take(picture).has_value()) << "taken once";

    // The sheet that does not exist is passed over quietly: the check at the end of the test finds
    // no warning or error from it.
    FrameCache::prefetchSheets({"main_gameimage.plist", "missing.plist"}, files);
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist")) << log.text();
    EXPECT_EQ(textures.textureForKey("main_gameimage.png")->getPixelWidth(), 64);
    EXPECT_FALSE(engine::ImagePrefetch::take(files.fullPathFor("main_gameimage.png")).has_value())
        << "the load took the picture decoded ahead";
    EXPECT_EQ(log.countAtLeast(engine::LogPriority::Warn), 0u) << log.text();
}

// More files than decoding threads: taken in any order, each is its own
// picture, whether a thread decoded it or the taker did (not begun yet).
TEST_F(FrameCacheTest, PrefetchedPicturesAreEachTheirOwnInAnyOrder)
{
    std::vector<std::string> pictures;
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "ahead_" + std::to_string(i) + ".png";
        // Picture i is i wide and 2 * i high, so its size alone tells which one came back.
        writePicture(name, i, 2 * i);
        pictures.push_back(files.fullPathFor(name));
    }
    const std::string missing = dir.path("images/nowhere.png");
    pictures.push_back(missing);
    engine::ImagePrefetch::start(pictures);
    // Takes them in reverse, so the first one asked for was the last good one queued.
    for (int i = 12; i >= 1; --i) {
        const std::optional<engine::RgbaImage> ahead = engine::ImagePrefetch::take(pictures[i - 1]);
        ASSERT_TRUE(ahead.has_value()) << pictures[i - 1];
        EXPECT_EQ(ahead->width, i);
        EXPECT_EQ(ahead->height, 2 * i);
        // Four bytes per pixel: picture 3 is 3 x 6, so 72 bytes.
        EXPECT_EQ(ahead->pixels.size(), static_cast<std::size_t>(i * 2 * i * 4));
    }
    EXPECT_FALSE(engine::ImagePrefetch::take(missing).has_value()) << "a missing file is not prefetched";
    engine::ImagePrefetch::start({pictures[0], pictures[1]});
    engine::ImagePrefetch::clear(); // dropped, not taken
    EXPECT_FALSE(engine::ImagePrefetch::take(pictures[0]).has_value());
}

TEST_F(FrameCacheTest, ASheetLoadedTwiceIsNotDuplicated)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    SpriteFrame* bg = frames.frameByName("main_bg.png");
    // Without this drain, temporary objects of the first load would be counted in live and then
    // vanish, upsetting the comparison after the second load.
    engine::AutoreleasePool::getInstance()->drain();
    const auto live = engine::Ref::liveCount();

    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(engine::Ref::liveCount(), live);
    // The same pointer as before: the second load leaves the cached frame in place, so pointers to
    // it stay good.
    EXPECT_EQ(frames.frameByName("main_bg.png"), bg);
    EXPECT_EQ(textures.count(), 1u);
}

TEST_F(FrameCacheTest, RemovingASheetRemovesOnlyItsFramesAndTheTextureGoesWithItsCacheEntry)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    ASSERT_TRUE(frames.addFramesWithFile("help_gameimage.plist"));
    // Once the pool is empty, only the caches hold the frames and textures, so the removals below
    // free them at once, with no further drain.
    engine::AutoreleasePool::getInstance()->drain();
    const auto live = engine::Ref::liveCount();

    // What a screen does when it goes: its frames, then its texture.
    frames.removeFramesFromFile("help_gameimage.plist");
    EXPECT_TRUE(textures.removeTexture("help_gameimage.png"));
    EXPECT_FALSE(frames.hasFrame("help_gameimage.png"));
    EXPECT_FALSE(frames.isSheetLoaded("help_gameimage.plist"));
    // The three frames of the main sheet, out of four.
    EXPECT_EQ(frames.count(), 3u);
    EXPECT_EQ(engine::Ref::liveCount(), live - 2) << "one frame and its texture are freed";

    ASSERT_TRUE(frames.addFramesWithFile("help_gameimage.plist")) << "a removed sheet loads again";
    EXPECT_TRUE(frames.hasFrame("help_easy_en.png"));
}

TEST_F(FrameCacheTest, AFrameKeepsItsTextureAliveAfterTheCachesLetGo)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    SpriteFrame* cube = frames.frameByName("main_cube_1.png");
    // From here the test owns a reference. When both caches are cleared and the pool is drained,
    // this reference keeps the frame, and the frame keeps its texture.
    cube->retain(); // as a sprite on screen would
    frames.clear();
    textures.clear();
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(cube->getTexture()->getPixelWidth(), 64);
    // Coordinates are those of the whole texture, not of the frame: (40, 8) lies inside this
    // frame's area, x 32 to 47 and y 0 to 15.
    EXPECT_EQ(cube->getTexture()->pixelAt(40, 8), (engine::Color4B{255, 255, 255, 255}));
    // Gives back the test's reference; otherwise the live count check in TearDown would fail.
    cube->release();
}

TEST_F(FrameCacheTest, MissingFrameIsLoggedByName)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    EXPECT_EQ(frames.frameByName("main_cube_9.png"), nullptr);
    EXPECT_TRUE(log.hasError({"\"main_cube_9.png\""})) << log.text();
    EXPECT_FALSE(frames.hasFrame("main_cube_9.png"));
}

// A bad frame costs only itself: the load still succeeds and keeps the good ones. Touching the
// picture's edges is allowed, so "fits.png" may cover all 64 x 32 pixels, while "too_wide.png"
// ends at 60 + 8 = 68 and "below.png" at 30 + 4 = 34. For "far.png", x plus width does not fit in
// an int; a sum that wrapped round to -2 would look as if it were inside, so the bounds check has
// to cope with such values.
TEST_F(FrameCacheTest, FramesOutsideThePictureAreRefusedOneByOne)
{
    writeSheet("stage_gameimage.plist",
               sheetValue("main_gameimage.png", 64, 32,
                          {{"fits.png", 0, 0, 64, 32},
                           {"too_wide.png", 60, 0, 8, 8},
                           {"below.png", 0, 30, 4, 4},
                           {"negative.png", -1, 0, 4, 4},
                           {"empty.png", 0, 0, 0, 4},
                           {"far.png", INT_MAX, 0, INT_MAX, 4}}));
    ASSERT_TRUE(frames.addFramesWithFile("stage_gameimage.plist"));
    EXPECT_TRUE(frames.hasFrame("fits.png"));
    for (const char* refused : {"too_wide.png", "below.png", "negative.png", "empty.png", "far.png"}) {
        EXPECT_FALSE(frames.hasFrame(refused)) << refused;
        EXPECT_TRUE(log.hasError({"stage_gameimage.plist", refused})) << refused << "\n" << log.text();
    }
}

TEST_F(FrameCacheTest, AFrameWithoutIntegerFieldsIsRefused)
{
    Value sheet = sheetValue("main_gameimage.png", 64, 32, {{"ok.png", 0, 0, 4, 4}, {"text.png", 0, 0, 4, 4}});
    // A string that reads as a number is still not an integer; it is refused, not converted.
    sheet.map()["frames"].map()["text.png"].map()["width"] = Value("4");
    // Lacks width and height as well as x; the log line must name at least x.
    sheet.map()["frames"].map()["nox.png"] = Value(engine::ValueMap{{"y", Value(0)}});
    writeSheet("odd.plist", sheet);
    ASSERT_TRUE(frames.addFramesWithFile("odd.plist"));
    EXPECT_TRUE(frames.hasFrame("ok.png"));
    EXPECT_FALSE(frames.hasFrame("text.png"));
    EXPECT_FALSE(frames.hasFrame("nox.png"));
    EXPECT_TRUE(log.hasError({"odd.plist", "text.png", "\"width\""})) << log.text();
    EXPECT_TRUE(log.hasError({"odd.plist", "nox.png", "\"x\""})) << log.text();
}

// One row of the table: a sheet that must be refused as a whole, and the text that the logged
// error has to contain.
struct RefusedSheet {
    const char* label;
    Value sheet;
    const char* reason;
};

// GoogleTest finds this by argument type and prints the label in its messages, in place of the
// struct's raw bytes.
void PrintTo(const RefusedSheet& c, std::ostream* os) { *os << c.label; }

// Works on its own copy of the sheet, so the shared good sheet stays unchanged from row to row.
Value withEntry(Value sheet, const std::string& key, Value v)
{
    sheet.map()[key] = std::move(v);
    return sheet;
}

// Loads as it stands, since the fixture writes its picture; a row that replaces one entry is thus
// refused for that entry alone.
const Value kGood = sheetValue("main_gameimage.png", 64, 32, {{"a.png", 0, 0, 4, 4}});

// Takes files and caches from the fixture and the row from the parameter interface, so each row
// starts with empty caches.
class RefusedSheetTest : public FrameCacheTest, public ::testing::WithParamInterface<RefusedSheet> {};

TEST_P(RefusedSheetTest, IsRefusedWithALogLineAndAddsNothing)
{
    writeSheet("bad.plist", GetParam().sheet);
    EXPECT_FALSE(frames.addFramesWithFile("bad.plist"));
    EXPECT_TRUE(log.hasError({"\"bad.plist\"", GetParam().reason})) << log.text();
    // Nothing of a refused sheet may stay behind, neither frames nor the mark that it is loaded.
    EXPECT_EQ(frames.count(), 0u);
    EXPECT_FALSE(frames.isSheetLoaded("bad.plist"));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSheetTest, ::testing::Values(
    RefusedSheet{"wrong format", withEntry(kGood, "format", Value("other-sheet-3")), "\"other-sheet-3\""},
    RefusedSheet{"no format", Value(engine::ValueMap{{"frames", Value(engine::ValueMap{})}}), "format"},
    RefusedSheet{"no frames", withEntry(kGood, "frames", Value(3)), "\"frames\""},
    RefusedSheet{"missing picture", withEntry(kGood, "texture", Value("gone.png")), "\"gone.png\""},
    RefusedSheet{"picture outside the root", withEntry(kGood, "texture", Value("../x.png")), "\"../x.png\""},
    RefusedSheet{"root is an array", Value(engine::ValueVector{kGood}), "format"}),
    slidora_test::LabelName());

TEST_F(FrameCacheTest, MissingOrMalformedSheetIsLoggedAndRefused)
{
    EXPECT_FALSE(frames.addFramesWithFile("ending_gameimage.plist"));
    EXPECT_TRUE(log.hasError({"\"ending_gameimage.plist\""})) << log.text();

    // The XML breaks off inside the dictionary, so the parser fails; the error must name the file
    // and mention an offset.
    dir.write("data/broken.plist", "<plist><dict><key>format</key>");
    // Leaves only the second load's lines for the check that follows.
    log.clear();
    EXPECT_FALSE(frames.addFramesWithFile("broken.plist"));
    EXPECT_TRUE(log.hasError({"broken.plist", "offset"})) << log.text();
    EXPECT_EQ(frames.count(), 0u);
}

TEST_F(FrameCacheTest, ASizeThatDisagreesWithThePictureIsReported)
{
    // The sheet claims 128 x 32 for a picture of 64 x 32. This only warns; the load goes on and
    // the frame is added.
    writeSheet("sized.plist", sheetValue("main_gameimage.png", 128, 32, {{"a.png", 0, 0, 4, 4}}));
    ASSERT_TRUE(frames.addFramesWithFile("sized.plist"));
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"sized.plist", "128 x 32", "64 x 32"})) << log.text();
    EXPECT_TRUE(frames.hasFrame("a.png"));
}

TEST_F(FrameCacheTest, AFrameNameCachedFromAnotherSheetIsReplacedWithAWarning)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    // The new frame is 8 x 8 where the cached one is 32 x 32, so the rectangle shows which of the
    // two the cache returns.
    writeSheet("over.plist", sheetValue("help_gameimage.png", 16, 16, {{"main_bg.png", 0, 0, 8, 8}}));
    ASSERT_TRUE(frames.addFramesWithFile("over.plist"));
    EXPECT_EQ(frames.frameByName("main_bg.png")->getRectInPixels(), Rect(0, 0, 8, 8));
    // The warning names the frame and both sheets, the new one and the one it was cached from.
    EXPECT_TRUE(log.has(engine::LogPriority::Warn, {"main_bg.png", "over.plist", "main_gameimage.plist"}));

    // The frame now belongs to the new sheet: removing the old one keeps it.
    frames.removeFramesFromFile("main_gameimage.plist");
    EXPECT_TRUE(frames.hasFrame("main_bg.png"));
}

TEST_F(FrameCacheTest, SingleFramesAddAndRemove)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    frames.removeFrame("main_cube_1.png");
    EXPECT_FALSE(frames.hasFrame("main_cube_1.png"));
    EXPECT_EQ(frames.count(), 2u);

    SpriteFrame* own = SpriteFrame::create(textures.textureForKey("main_gameimage.png"), Rect(1, 1, 2, 2), "own");
    ASSERT_NE(own, nullptr);
    frames.addFrame("own", own);
    EXPECT_EQ(frames.frameByName("own"), own);
    // The two sheet frames still there go, while "own" stays, although it uses the same picture.
    frames.removeFramesFromFile("main_gameimage.plist");
    EXPECT_TRUE(frames.hasFrame("own")) << "frames added one by one belong to no sheet";
}

TEST_F(FrameCacheTest, RemoveUnusedFramesKeepsFramesInUse)
{
    ASSERT_TRUE(frames.addFramesWithFile("main_gameimage.plist"));
    SpriteFrame* bg = frames.frameByName("main_bg.png");
    bg->retain();
    // References still waiting in the pool would make every frame look used. After the drain, the
    // two cubes are held by the cache alone, while the background also has the reference retained
    // above.
    engine::AutoreleasePool::getInstance()->drain();
    frames.removeUnusedFrames();
    EXPECT_EQ(frames.count(), 1u);
    EXPECT_TRUE(frames.hasFrame("main_bg.png"));
    // The cache still holds the frame after this; it goes when releaseAll clears the cache.
    bg->release();
}

// Needs no files or caches, so it runs without the fixture and does its own log capture and live
// count.
TEST(SpriteFrame, RefusesNoTextureOrARectangleOutsideIt)
{
    slidora_test::LogCapture log;
    const auto live = engine::Ref::liveCount();
    // 2 x 2 pixels of four bytes each.
    const std::uint8_t px[16] = {};
    engine::Texture* t = engine::Texture::createWithPixels(px, 2, 2, "tiny");
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1), "orphan"), nullptr);
    EXPECT_TRUE(log.hasError({"orphan"}));
    // Starts at x 1 and is 2 wide, so it ends at 3 in a texture only 2 wide.
    EXPECT_EQ(SpriteFrame::create(t, Rect(1, 1, 2, 1), "spill"), nullptr);
    EXPECT_TRUE(log.hasError({"spill", "tiny"}));
    EXPECT_NE(SpriteFrame::create(t, Rect(0, 0, 2, 2), "whole"), nullptr);
    engine::AutoreleasePool::getInstance()->drain();
    // Neither the refused frames nor the good one and its texture may outlive the drain.
    EXPECT_EQ(engine::Ref::liveCount(), live);
}

} // namespace
