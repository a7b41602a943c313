// Every frame a screen asks for, checked against the sheets the build made.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <stb_image.h>

#include "tests/assets/BuiltSheets.h"

namespace {

using assets_test::BuiltSheet;

struct SheetFrames {
    const char* plist;
    std::vector<const char*> frames;
};

// The frames each screen draws, by the sheet it loads them from.
const std::vector<SheetFrames> kScreensAskFor = {
    {"main_gameimage.plist",
     {// start-up, board and cubes (the empty cell and the four colours)
      "main_bg.png", "main_cube_0.png", "main_cube_1.png", "main_cube_2.png", "main_cube_3.png",
      "main_cube_4.png",
      // play screen header; the home button also serves stage select
      "main_level.png", "main_icon_home.png",
      // pause window, buttons in Japanese and in English
      "pause_frame.png", "pause_header.png", "pause_game.png", "pause_title.png",
      "pause_moreapps.png", "pause_game_en.png", "pause_title_en.png", "pause_moreapps_en.png"}},
    {"title_gameimage.plist",
     {"title_title.png", "title_btn_1.png", "title_btn_2.png", "title_btn_3.png",
      "title_btn_4.png", "title_str_easy.png", "title_str_normal.png", "title_str_hard.png",
      "title_icon_sound.png", "title_icon_twitter.png", "title_icon_ranking.png",
      "title_icon_moreapps.png"}},
    {"stage_gameimage.plist",
     {"stage_bg_2.png", "stage_btn_1.png", "stage_btn_2.png", "stage_btn_3.png",
      "stage_btn_4.png", "stage_easy.png", "stage_normal.png", "stage_hard.png", "stage_l.png",
      "stage_r.png"}},
    {"ending_gameimage.plist",
     {"ending_frame.png", "ending_clear.png", "ending_header.png", "ending_home.png",
      "ending_nextstage.png", "ending_twitter.png", "ending_moreapps.png",
      // the message window's button
      "ending_btn_r.png"}},
    {"help_gameimage.plist",
     {"help_easy_jp.png", "help_easy_en.png", "help_normal_jp.png", "help_normal_en.png"}},
};

void PrintTo(const SheetFrames& s, std::ostream* os) { *os << s.plist; }

class BuiltSheetTest : public testing::TestWithParam<SheetFrames> {
protected:
    void SetUp() override
    {
        std::string error;
        auto sheet = assets_test::readBuiltSheet(GetParam().plist, error);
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
    expected.replace(expected.size() - 6, 6, ".png");
    EXPECT_EQ(sheet_.texture, expected);
    int w = 0, h = 0, channels = 0;
    ASSERT_EQ(stbi_info(assets_test::assetPath("images", sheet_.texture).c_str(), &w, &h, &channels), 1)
        << sheet_.texture << " cannot be read";
    EXPECT_EQ(w, sheet_.width);
    EXPECT_EQ(h, sheet_.height);
}

TEST_P(BuiltSheetTest, FramesLieInsideTheTextureWithoutOverlapping)
{
    std::vector<sheetpack::FramePlacement> frames;
    for (const auto& [name, f] : sheet_.frames) {
        EXPECT_GT(f.width, 0) << name;
        EXPECT_GT(f.height, 0) << name;
        EXPECT_GE(f.x, 0) << name;
        EXPECT_GE(f.y, 0) << name;
        EXPECT_LE(f.x + f.width, sheet_.width) << name;
        EXPECT_LE(f.y + f.height, sheet_.height) << name;
        for (const auto& g : frames) {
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
            auto [it, added] = owner.emplace(name, s.plist);
            EXPECT_TRUE(added) << name << " is in " << it->second << " and " << s.plist;
        }
    }
}

} // namespace
