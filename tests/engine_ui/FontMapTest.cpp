/*
 * Checks how a font name becomes a font file and a face index. A name may come from a map file,
 * from a call to map, or be itself a font file of the assets, and when an entry's file is gone the
 * default face takes over. Each test builds a small asset tree in a temporary folder and points
 * the FileSystem at it. The map file is read by itself before the first resolve, so a test that
 * relies on this must write it earlier.
 */
#include <gtest/gtest.h>

#include "engine/base/FileSystem.h"
#include "engine/platform/Instances.h"
#include "engine/ui/FontMap.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"

namespace engine {
namespace {

// An asset tree with fonts/ holding a map file and a font file of its own.
class FontMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Plain text is enough here, because resolving a name has to find the file, not read it as
        // a font.
        dir.write("fonts/Shipped.ttf", "not really a font");
        FileSystem::getInstance()->setRoot(dir.path());
        FileSystem::getInstance()->setSearchPaths({"fonts"});
    }
    // The font map and the file system are reached through getInstance, so entries and paths set
    // by one test would otherwise carry over into the next.
    void TearDown() override { engine::destroyAllInstances(); }
    static FontMap& map() { return *FontMap::getInstance(); }

    // A member of the fixture lives until after TearDown, so the folder is still there while the
    // instances are being destroyed.
    slidora_test::TempDir dir;
};

TEST_F(FontMapTest, DefaultCoversJapaneseFromTheInstalledNotoCollection)
{
    // This tree has no map file, so the default face answers. The test needs the Noto collection
    // installed at exactly this path.
    const auto face = map().resolve("Arial");
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->path, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    EXPECT_EQ(face->index, 0);
}

TEST_F(FontMapTest, MapFileEntriesResolveThroughTheSearchPaths)
{
    // Covers a comment, a blank line, blanks around the parts, a name with a space in it and a
    // face index after a comma. Without a comma the index is 0.
    dir.write("fonts/fontmap.txt",
              "# the game's names\n"
              "Arial = Shipped.ttf\n"
              "  Title Font = /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc, 2  \n"
              "\n");
    ASSERT_TRUE(map().loadMapFile("fontmap.txt"));
    EXPECT_EQ(map().resolve("Arial"), (FontFace{dir.path("fonts/Shipped.ttf"), 0}));
    EXPECT_EQ(map().resolve("Title Font"),
              (FontFace{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}));
    // A name that is itself a font file of the assets.
    EXPECT_EQ(map().resolve("Shipped.ttf"), (FontFace{dir.path("fonts/Shipped.ttf"), 0}));
}

TEST_F(FontMapTest, ShippedMapFileIsReadBeforeTheFirstLookUp)
{
    dir.write("fonts/fontmap.txt", "Arial = Shipped.ttf\n");
    EXPECT_EQ(map().resolve("Arial"), (FontFace{dir.path("fonts/Shipped.ttf"), 0}));
    // The file on disk still maps the name. Were it read again at the next look-up, the shipped
    // face would come back.
    map().unmap("Arial");
    EXPECT_NE(map().resolve("Arial"), (FontFace{dir.path("fonts/Shipped.ttf"), 0})) << "read once only";
}

TEST_F(FontMapTest, BadMapLinesAreReportedWithFileAndLine)
{
    // The first text puts a good line before the bad one, so the reported number has to be that of
    // the bad line, 2, and not just the first.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"Arial = Shipped.ttf\nno equals sign\n", "fontmap.txt:2"},
        {"Arial = Shipped.ttf, x\n", "fontmap.txt:1: bad face index"},
        {" = Shipped.ttf\n", "fontmap.txt:1"},
    };
    for (const auto& c : cases) {
        map().clear();
        dir.write("fonts/fontmap.txt", c.text);
        // A fresh capture for each text, so an error logged for an earlier one cannot satisfy the
        // check.
        slidora_test::LogCapture log;
        EXPECT_FALSE(map().loadMapFile("fontmap.txt")) << c.text;
        EXPECT_TRUE(log.hasError({c.logged})) << log.text();
    }
    slidora_test::LogCapture log;
    EXPECT_FALSE(map().loadMapFile("absent.txt"));
    EXPECT_TRUE(log.hasError({"absent.txt"}));
}

TEST_F(FontMapTest, EntryWhoseFileIsGoneFallsBackToTheDefault)
{
    // Mapping a name to a file that does not exist is accepted. The lack shows when the name is
    // resolved.
    map().map("Arial", {"Gone.ttf", 0});
    map().setDefaultFace({dir.path("fonts/Shipped.ttf"), 0});
    slidora_test::LogCapture log;
    EXPECT_EQ(map().resolve("Arial"), (FontFace{dir.path("fonts/Shipped.ttf"), 0}));
    // A warning is enough while the default can stand in. When that is gone too, as in the next
    // test, it becomes an error and no face is returned.
    EXPECT_TRUE(log.has(LogPriority::Warn, {"Arial", "Gone.ttf"})) << log.text();
}

TEST_F(FontMapTest, NothingFoundIsLoggedNamingTheFontAndTheDefault)
{
    map().setDefaultFace({"/nonexistent.ttf", 0});
    slidora_test::LogCapture log;
    EXPECT_FALSE(map().resolve("Arial").has_value());
    EXPECT_TRUE(log.hasError({"\"Arial\"", "/nonexistent.ttf"})) << log.text();
}

TEST_F(FontMapTest, UsualFoldersIncludeTheSystemOnes)
{
    const auto folders = FontMap::systemFontFolders();
    EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/share/fonts"), folders.end());
}

} // namespace
} // namespace engine
