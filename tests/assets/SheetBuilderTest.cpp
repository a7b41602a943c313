/*
 * Runs the sheet builder on small generated PNGs in a temporary folder, then reads the written
 * plist and texture back and compares them with the sources pixel by pixel. Failing builds are
 * judged by their log lines, which the fixture captures, and by the files they leave behind. A
 * second, parameterised suite feeds malformed plists straight to the reader and checks the error
 * text it returns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine_base/TempDir.h"
#include "tools/sheetpack/RgbaImage.h"
#include "tools/sheetpack/SheetBuilder.h"
#include "tools/sheetpack/SheetPlist.h"

namespace {

using slidora_test::TempDir;
using sheetpack::RgbaImage;

// A picture of one solid colour with a differently coloured top-left pixel,
// so a misplaced or flipped copy shows.
RgbaImage solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = r; p[1] = g; p[2] = b; p[3] = 255;
        }
    }
    // The mark differs in alpha alone, so a copy that drops alpha fails as well. It also means
    // that no picture from here is fully opaque until this pixel is reset.
    image.at(0, 0)[3] = 128;
    return image;
}

// Compares all four channels, alpha included.
bool samePixel(const std::uint8_t* a, const std::uint8_t* b) { return std::memcmp(a, b, 4) == 0; }

// Sends the engine's log into log_ for the length of one test, so that a test can look for a
// message with logged().
class SheetBuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const engine::LogLine& line) { log_.push_back(line.message); });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed. The stderr setting is shared by the whole process and must be put back for
        // later tests.
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
    }
    std::string writeFrame(const std::string& name, const RgbaImage& image)
    {
        const std::string path = dir_.path(name);
        // A function that returns a value cannot use the fatal ASSERT macros, so a failed write is
        // recorded here and the test goes on.
        EXPECT_TRUE(sheetpack::savePng(image, path));
        return path;
    }
    bool logged(const std::string& part) const
    {
        for (const std::string& line : log_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    TempDir dir_;
    std::vector<std::string> log_;
};

TEST_F(SheetBuilderTest, CopiesEachFrameToItsRectangleAndExtrudesItsEdge)
{
    // Different shapes, one wide and one tall, so swapped widths and heights cannot pass.
    const RgbaImage red = solid(20, 12, 255, 0, 0);
    const RgbaImage blue = solid(7, 30, 0, 0, 255);
    const std::vector<std::string> inputs = {writeFrame("red.png", red), writeFrame("blue.png", blue)};
    ASSERT_TRUE(sheetpack::buildSheet(inputs, dir_.path("out"), "test_sheet", {}));

    std::string error;
    auto sheet = sheetpack::readSheetPlist(dir_.path("out/test_sheet.plist"), error);
    ASSERT_TRUE(sheet.has_value()) << error;
    EXPECT_EQ(sheet->texture, "test_sheet.png");
    auto texture = sheetpack::loadPng(dir_.path("out/test_sheet.png"));
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(texture->width, sheet->layout.width);
    EXPECT_EQ(texture->height, sheet->layout.height);
    ASSERT_EQ(sheet->layout.frames.size(), 2u);

    for (const auto& frame : sheet->layout.frames) {
        // The source is picked by name, so the test does not depend on the order in which the
        // frames are listed.
        const RgbaImage& source = frame.name == "red.png" ? red : blue;
        // The sizes must match before the loops below, which use the source's size to index the
        // texture.
        ASSERT_EQ(frame.width, source.width) << frame.name;
        ASSERT_EQ(frame.height, source.height) << frame.name;
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                // The marked corner is compared too: if red.png were placed at (2, 2), texture
                // pixel (2, 2) must have alpha 128 and pixel (3, 2) alpha 255.
                ASSERT_TRUE(samePixel(texture->at(frame.x + x, frame.y + y), source.at(x, y)))
                    << frame.name << " pixel " << x << "," << y;
            }
        }
        // One pixel of extrusion on each side repeats the edge.
        EXPECT_TRUE(samePixel(texture->at(frame.x - 1, frame.y + 3), source.at(0, 3)));
        // The first column past the frame must repeat its last column. Offset 3 stays inside both
        // pictures, whose shortest side is 7, and keeps away from the marked corner.
        EXPECT_TRUE(samePixel(texture->at(frame.x + frame.width, frame.y + 3),
                              source.at(source.width - 1, 3)));
        EXPECT_TRUE(samePixel(texture->at(frame.x + 3, frame.y - 1), source.at(3, 0)));
    }
}

TEST_F(SheetBuilderTest, RecordsWhichFramesAreOpaque)
{
    RgbaImage opaque = solid(6, 6, 9, 9, 9);
    // Undoes the mark that solid() leaves. The second picture is copied after this, so it differs
    // from the first in one pixel only.
    opaque.at(0, 0)[3] = 255;
    RgbaImage edged = opaque;
    edged.at(5, 5)[3] = 254; // one pixel short of opaque
    ASSERT_TRUE(sheetpack::buildSheet({writeFrame("opaque.png", opaque), writeFrame("edged.png", edged)},
                                      dir_.path("out"), "flags", {}));
    std::string error;
    auto sheet = sheetpack::readSheetPlist(dir_.path("out/flags.plist"), error);
    ASSERT_TRUE(sheet.has_value()) << error;
    ASSERT_EQ(sheet->layout.frames.size(), 2u);
    // The flag must be true for one frame and false for the other, so a builder that gave both the
    // same value would fail.
    for (const auto& frame : sheet->layout.frames) EXPECT_EQ(frame.opaque, frame.name == "opaque.png") << frame.name;
}

TEST_F(SheetBuilderTest, AnUnreadableFrameLeavesNoSheetAndNamesTheFile)
{
    const std::string good = writeFrame("good.png", solid(4, 4, 1, 2, 3));
    std::ofstream(dir_.path("broken.png")) << "not a png";
    // A sheet from an earlier, good run stays as it was.
    ASSERT_TRUE(sheetpack::buildSheet({good}, dir_.path("out"), "kept", {}));
    // The size stands in for the contents when the plist is compared after the failed build.
    const auto before = std::filesystem::file_size(dir_.path("out/kept.plist"));

    // The readable frame comes first, so the build fails after it has been given something it
    // could have written.
    EXPECT_FALSE(sheetpack::buildSheet({good, dir_.path("broken.png")}, dir_.path("out"), "kept", {}));
    EXPECT_TRUE(logged("broken.png")) << "no log line names the bad file";
    EXPECT_EQ(std::filesystem::file_size(dir_.path("out/kept.plist")), before);
    // A failed build must not leave a temporary texture behind either.
    EXPECT_FALSE(std::filesystem::exists(dir_.path("out/kept.png.tmp")));
}

TEST_F(SheetBuilderTest, FramesThatDoNotFitAreRefusedWithTheSheetName)
{
    const std::string big = writeFrame("big.png", solid(100, 100, 9, 9, 9));
    // A frame 100 pixels wide cannot go on a sheet limited to 64, whatever the padding.
    EXPECT_FALSE(sheetpack::buildSheet({big}, dir_.path("out"), "tiny", {2, 64}));
    EXPECT_TRUE(logged("sheet tiny: frames do not fit"));
    EXPECT_FALSE(std::filesystem::exists(dir_.path("out/tiny.plist")));
}

// One malformed plist. The text in what becomes the test's name unchanged, so it may hold only
// letters, digits and underscores.
struct PlistRefusal {
    const char* what;
    const char* xml;
    const char* errorPart;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as raw
// bytes.
void PrintTo(const PlistRefusal& c, std::ostream* os) { *os << c.what; }

class SheetPlistRefuses : public testing::TestWithParam<PlistRefusal> {};

TEST_P(SheetPlistRefuses, NamesTheFileAndTheFault)
{
    TempDir dir;
    const std::string path = dir.path("bad.plist");
    std::ofstream(path) << GetParam().xml;
    engine::setLogToStderr(false);
    std::string error;
    // Not a fatal check, so the line that turns stderr logging back on is reached even when the
    // reader wrongly accepts the file.
    EXPECT_FALSE(sheetpack::readSheetPlist(path, error).has_value());
    engine::setLogToStderr(true);
    EXPECT_NE(error.find("bad.plist"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// Each case gets one step further than the one before: broken XML, then a wrong format, then a
// missing size, then a frame without its height. Each therefore reaches a different refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetPlistRefuses,
    testing::Values(
        PlistRefusal{"NotXml", "<plist><dict>", "not a readable property list"},
        PlistRefusal{"OtherFormat",
                     "<plist version=\"1.0\"><dict><key>format</key><string>other-2</string>"
                     "</dict></plist>",
                     "format is not slidora-sheet-1"},
        PlistRefusal{"NoSize",
                     "<plist version=\"1.0\"><dict><key>format</key><string>slidora-sheet-1"
                     "</string><key>texture</key><string>t.png</string></dict></plist>",
                     "texture or size missing"},
        PlistRefusal{"FrameWithoutHeight",
                     "<plist version=\"1.0\"><dict><key>format</key><string>slidora-sheet-1"
                     "</string><key>texture</key><string>t.png</string><key>size</key><dict>"
                     "<key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
                     "</dict><key>frames</key><dict><key>f.png</key><dict><key>x</key>"
                     "<integer>0</integer><key>y</key><integer>0</integer><key>width</key>"
                     "<integer>2</integer></dict></dict></dict></plist>",
                     "frame f.png lacks"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

} // namespace
