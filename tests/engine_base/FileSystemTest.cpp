/*
 * Checks how asset names turn into files: the search order, which names are refused, what gets
 * logged, and how whole files are read and written. The fixture builds a small tree in a temporary
 * folder, points a FileSystem at it and captures the log, so a test can check both the result and
 * the lines logged. Lookups go through the root and search paths set on the object, while
 * isSafeName, readPath and writePath are static and need neither. A failed lookup gives an empty
 * result, so the log is what tells a missing file from a refused name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileSystem.h"
#include "tests/engine_base/LogCapture.h"
#include "tests/engine_base/TempDir.h"

namespace {

using engine::FileSystem;

// An asset tree with the same name in two search paths and one at the root.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write("data/both.txt", "from data");
        dir.write("images/both.txt", "from images");
        dir.write("images/only_images.txt", "image");
        dir.write("loose.txt", "loose");
        dir.write("images/sub/deep.txt", "deep");
        files.setRoot(dir.path());
        files.setSearchPaths({"data", "images"});
    }

    slidora_test::TempDir dir;
    // Capturing starts when the fixture is built, before SetUp runs, so lines logged while setting
    // the root and search paths count too.
    slidora_test::LogCapture log;
    FileSystem files;
};

TEST_F(FileSystemTest, SearchPathsAreTriedInOrderThenTheNameItself)
{
    // Both data/ and images/ hold this name; data/ wins because it comes first in the list.
    EXPECT_EQ(files.readString("both.txt"), "from data");
    EXPECT_EQ(files.readString("only_images.txt"), "image");
    EXPECT_EQ(files.readString("loose.txt"), "loose");
    EXPECT_EQ(files.readString("sub/deep.txt"), "deep");
    EXPECT_EQ(files.fullPathFor("only_images.txt"), dir.path("images/only_images.txt"));
    // A name missing from one search path but found in a later one, such as loose.txt, must leave
    // no log line.
    EXPECT_EQ(log.lines().size(), 0u) << log.text();
}

TEST_F(FileSystemTest, SettingSearchPathsReplacesTheList)
{
    files.setSearchPaths({"images"});
    EXPECT_EQ(files.readString("both.txt"), "from images");
    files.setSearchPaths({});
    EXPECT_TRUE(files.getSearchPaths().empty());
    // With no search paths only the root is tried, and the root has no both.txt of its own, only
    // data/both.txt.
    EXPECT_FALSE(files.exists("both.txt"));
    EXPECT_TRUE(files.exists("data/both.txt"));
}

TEST_F(FileSystemTest, AbsoluteSearchPathIsUsedAsGiven)
{
    slidora_test::TempDir other;
    other.write("both.txt", "elsewhere");
    files.setSearchPaths({other.path(), "data"});
    EXPECT_EQ(files.readString("both.txt"), "elsewhere");
}

// A path found under a relative root names the same file when it is looked
// up again (a font's page picture is found beside the font this way).
TEST_F(FileSystemTest, ARelativeRootIsMadeAbsoluteSoFoundPathsResolveAgain)
{
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    FileSystem relative;
    relative.setRoot("images/..");
    relative.setSearchPaths({"data", "images"});
    // The working folder goes back before any lookup, so a root kept as the relative "images/.."
    // would now point to the wrong place.
    std::filesystem::current_path(saved);
    EXPECT_TRUE(std::filesystem::path(relative.getRoot()).is_absolute());
    const std::string found = relative.fullPathFor("only_images.txt");
    // The ".." is gone from the result as well: images/../images/only_images.txt would not match
    // this text.
    EXPECT_EQ(found, dir.path("images/only_images.txt"));
    EXPECT_EQ(relative.readString("only_images.txt"), "image");
}

TEST_F(FileSystemTest, MissingFileIsLoggedByNameAndReadsEmpty)
{
    EXPECT_EQ(files.fullPathFor("SE_Missing.wav"), "");
    EXPECT_TRUE(files.readBytes("SE_Missing.wav").empty());
    EXPECT_TRUE(log.hasError({"\"SE_Missing.wav\"", "not found"})) << log.text();
    // The failed lookups above have logged errors; without clearing them the check that exists()
    // stays quiet would fail.
    log.clear();
    EXPECT_FALSE(files.exists("SE_Missing.wav"));
    EXPECT_TRUE(log.lines().empty()) << "exists() is a quiet question";
}

TEST_F(FileSystemTest, AFolderIsNotAFile)
{
    // The search does reach images/sub, but a directory does not count as a match.
    EXPECT_EQ(files.fullPathFor("sub"), "");
}

TEST_F(FileSystemTest, ReadsBytesExactly)
{
    // The length is given because the data has a zero byte in the middle, where a plain C string
    // would end after four bytes.
    const std::string binary("\x89PNG\0\r\n\xff", 8);
    dir.write("data/bin.dat", binary);
    const std::vector<std::uint8_t> bytes = files.readBytes("bin.dat");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);
}

class RefusedName : public FileSystemTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedName, IsRefusedWithALogLine)
{
    // From images/, "sub/../../secret.txt" leads here too. The file exists, so an empty result
    // cannot be blamed on a missing file.
    dir.write("secret.txt", "outside"); // reachable from data/ with ".."
    EXPECT_EQ(files.fullPathFor(GetParam()), "");
    EXPECT_EQ(files.readString(GetParam()), "");
    EXPECT_TRUE(log.hasError({"refused", GetParam()})) << log.text();
    EXPECT_FALSE(FileSystem::isSafeName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedName,
                         ::testing::Values("../secret.txt", "..", "sub/../../secret.txt", "a\\..\\b",
                                           "/etc/passwd", "\\share", "C:evil", ""));

TEST(FileSystemName, DotsInsideNamesAreFine)
{
    // Only a path part that is exactly ".." is refused; "..y" and "..." merely contain dots.
    for (const char* name : {"a..b.png", "...", "x/..y/z", "./x.png", "main_gameimage.plist"}) {
        EXPECT_TRUE(FileSystem::isSafeName(name)) << name;
    }
}

TEST(FileSystemPath, ReadPathOfMissingFileIsLoggedAndEmpty)
{
    slidora_test::LogCapture log;
    slidora_test::TempDir dir;
    EXPECT_FALSE(FileSystem::readPath(dir.path("absent.bin")).has_value());
    EXPECT_TRUE(log.hasError({"absent.bin"})) << log.text();
}

TEST(FileSystemPath, WritePathReplacesTheWholeFile)
{
    slidora_test::TempDir dir;
    const std::string path = dir.write("out.txt", "a much longer old content");
    // The new text is shorter on purpose: overwriting without truncating would leave "newuch
    // longer old content".
    ASSERT_TRUE(FileSystem::writePath(path, "new"));
    EXPECT_EQ(FileSystem::readPath(path).value_or("?"), "new");
}

} // namespace
