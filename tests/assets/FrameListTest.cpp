// Every frame a screen asks for, checked against the sheets the build made.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <stb_image.h>

#include "tests/assets/BuiltSheets.h"
#include "tests/assets/ScreenFrames.h"

namespace {

using assets_test::BuiltSheet;
using assets_test::SheetFrames;
using assets_test::kScreensAskFor;


// Runs each test once per sheet in kScreensAskFor, reading the sheet list afresh every time.
class BuiltSheetTest : public testing::TestWithParam<SheetFrames> {
protected:
    void SetUp() override
    {
        std::string error;
        auto sheet = assets_test::readBuiltSheet(GetParam().plist, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use sheet_
        // without checking it.
        ASSERT_TRUE(sheet.has_value()) << error << " (is the assets target built?)";
        sheet_ = *sheet;
    }
    BuiltSheet sheet_;
};

TEST_P(BuiltSheetTest, HoldsEveryFrameTheScreensAskFor)
{
    for (const char* frame : GetParam().frames) {
        EXPECT_EQ(sheet_.frames.count(frame), 1u) << GetParam().plist << " lacks " << frame;
    }
}

TEST_P(BuiltSheetTest, NamesItsOwnTextureWithTheSizeOfThePicture)
{
    std::string expected = GetParam().plist;
    // Swaps the six characters of ".plist" for ".png": "title_gameimage.plist" becomes
    // "title_gameimage.png". The listed names must therefore end in ".plist".
    expected.replace(expected.size() - 6, 6, ".png");
    EXPECT_EQ(sheet_.texture, expected);
    int w = 0, h = 0, channels = 0;
    // stbi_info reads the picture's size without decoding its pixels and returns 1 on success.
    ASSERT_EQ(stbi_info(assets_test::assetPath("images", sheet_.texture).c_str(), &w, &h, &channels), 1)
        << sheet_.texture << " cannot be read";
    EXPECT_EQ(w, sheet_.width);
    EXPECT_EQ(h, sheet_.height);
}

TEST_P(BuiltSheetTest, FramesLieInsideTheTextureWithoutOverlapping)
{
    // Holds the frames already checked, so each pair is compared once and no frame is compared
    // with itself.
    std::vector<sheetpack::FramePlacement> frames;
    for (const auto& [name, f] : sheet_.frames) {
        EXPECT_GT(f.width, 0) << name;
        EXPECT_GT(f.height, 0) << name;
        EXPECT_GE(f.x, 0) << name;
        EXPECT_GE(f.y, 0) << name;
        EXPECT_LE(f.x + f.width, sheet_.width) << name;
        EXPECT_LE(f.y + f.height, sheet_.height) << name;
        for (const auto& g : frames) {
            // Two frames are apart if one ends at or before the other's start on either axis.
            // Touching is allowed: x 0 with width 10 and x 10 pass.
            const bool apart = f.x + f.width <= g.x || g.x + g.width <= f.x ||
                               f.y + f.height <= g.y || g.y + g.height <= f.y;
            EXPECT_TRUE(apart) << name << " overlaps " << g.name;
        }
        frames.push_back(f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, BuiltSheetTest, testing::ValuesIn(kScreensAskFor),
                         [](const auto& caseInfo) {
                             std::string name = caseInfo.param.plist;
                             // "title_gameimage.plist" gives the test name "title". GoogleTest
                             // needs unique names, so no two sheets may share the part before the
                             // first underscore.
                             return name.substr(0, name.find('_'));
                         });

// The main sheet stays loaded beside every screen's own sheet, and the frame
// cache keys frames by name alone, so no name may be in two sheets.
TEST(BuiltSheets, NoFrameNameIsInTwoSheets)
{
    std::map<std::string, std::string> owner;
    for (const SheetFrames& s : kScreensAskFor) {
        std::string error;
        auto sheet = assets_test::readBuiltSheet(s.plist, error);
        ASSERT_TRUE(sheet.has_value()) << error;
        for (const auto& [name, f] : sheet->frames) {
            // emplace leaves an existing entry alone, so on a clash `it` still names the sheet
            // that had the frame first and the message can give both.
            auto [it, added] = owner.emplace(name, s.plist);
            EXPECT_TRUE(added) << name << " is in " << it->second << " and " << s.plist;
        }
    }
}

} // namespace
