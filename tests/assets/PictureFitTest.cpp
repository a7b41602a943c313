// The pictures' sizes against the layout rules of the screens that show
// them, on the shortest (320 x 480 points) and a tall (320 x 568) window.
// A picture drawn too large would overlap its neighbours on the phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assets/BuiltSheets.h"

namespace {

constexpr float kScale = 2.f;            // pixels per point
constexpr float kWindowWidth = 320.f;
// Shortest first: tests that check a single height take element 0.
const std::vector<float> kWindowHeights = {480.f, 568.f};

struct PointSize {
    float width = 0.f;
    float height = 0.f;
};

// Gathers the frame sizes of five sheets, in points, into one map, so a test can compare pictures
// by name without knowing which sheet holds them.
class PictureFitTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* plist : {"main_gameimage.plist", "title_gameimage.plist",
                                  "stage_gameimage.plist", "ending_gameimage.plist",
                                  "help_gameimage.plist"}) {
            std::string error;
            auto sheet = assets_test::readBuiltSheet(plist, error);
            ASSERT_TRUE(sheet.has_value()) << error;
            for (const auto& [name, f] : sheet->frames) {
                // Sheet sizes are whole pixels, so halving them is exact in a float: 86 pixels
                // become 43 points.
                sizes_[name] = {f.width / kScale, f.height / kScale};
            }
        }
    }
    // An unknown frame records a failure and gives 0 x 0, so the test runs on and reports its
    // other faults too. The zero size would pass most upper limits, but the test has already
    // failed by then.
    PointSize pt(const std::string& frame) const
    {
        auto it = sizes_.find(frame);
        EXPECT_NE(it, sizes_.end()) << frame;
        return it != sizes_.end() ? it->second : PointSize{};
    }
    // Comparing each frame with the first is enough to show that they all match. Plain equality
    // works here because the sizes are exact halves of whole numbers.
    void expectSameSize(const std::vector<std::string>& frames) const
    {
        for (const std::string& f : frames) {
            EXPECT_EQ(pt(f).width, pt(frames[0]).width) << f << " vs " << frames[0];
            EXPECT_EQ(pt(f).height, pt(frames[0]).height) << f << " vs " << frames[0];
        }
    }

    std::map<std::string, PointSize> sizes_;
};

TEST_F(PictureFitTest, CubesFillABoardCellLeavingASmallGap)
{
    const float cell = 44.75f;
    expectSameSize({"main_cube_0.png", "main_cube_1.png", "main_cube_2.png", "main_cube_3.png",
                    "main_cube_4.png"});
    const PointSize cube = pt("main_cube_0.png");
    EXPECT_EQ(cube.width, cube.height);
    EXPECT_LT(cube.width, cell);
    // Together with the check above this allows widths from 40.75 up to, but not including, 44.75
    // points; a cube of 43 points leaves a gap of 1.75.
    EXPECT_GE(cube.width, cell - 4.f);
}

TEST_F(PictureFitTest, PauseButtonsStackInsideTheirFrameBelowTheHeader)
{
    expectSameSize({"pause_game.png", "pause_title.png", "pause_moreapps.png",
                    "pause_game_en.png", "pause_title_en.png", "pause_moreapps_en.png"});
    const PointSize frame = pt("pause_frame.png");
    const PointSize button = pt("pause_game.png");
    // Three buttons with two gaps of a quarter button height make 3.5 button heights: buttons 40
    // points high need a frame taller than 140.
    const float column = 3.f * button.height + 2.f * 0.25f * button.height;
    EXPECT_LT(column, frame.height);
    EXPECT_LT(button.width, frame.width);
    EXPECT_LE(frame.width, kWindowWidth);
    // The frame's lower edge sits 65 points up; its top stays under the header.
    EXPECT_LE(65.f + frame.height, kWindowHeights[0] - pt("pause_header.png").height);
}

TEST_F(PictureFitTest, TitleImageModeButtonsAndIconsDoNotOverlap)
{
    const PointSize title = pt("title_title.png");
    const float h = pt("title_btn_1.png").height;
    expectSameSize({"title_btn_1.png", "title_btn_2.png", "title_btn_3.png", "title_btn_4.png"});
    for (const char* label : {"title_str_easy.png", "title_str_normal.png", "title_str_hard.png"}) {
        EXPECT_LT(pt(label).width, pt("title_btn_1.png").width) << label;
        EXPECT_LT(pt(label).height, h) << label;
    }
    const PointSize icon = pt("title_icon_sound.png");
    expectSameSize({"title_icon_sound.png", "title_icon_twitter.png", "title_icon_ranking.png",
                    "title_icon_moreapps.png"});
    // A left margin of 10, four icons and three gaps of 10 must fit in 320 points, so an icon may
    // be at most 70 wide.
    EXPECT_LE(10.f + 4.f * icon.width + 3.f * 10.f, kWindowWidth);
    EXPECT_LE(title.width, kWindowWidth);
    for (float height : kWindowHeights) {
        // The buttons are lifted further on the tall window, so the tall one can be tighter than
        // expected and both heights have to be checked.
        const float lift = height > 480.f ? 0.8f * h : 0.2f * h;
        // Upper edge of the easy button: its centre lies 3.1 button heights above the lifted base
        // and half a height is added. With h = 40 that is 50 + 8 + 144 = 202 on the short window
        // and 50 + 32 + 144 = 226 on the tall one.
        const float easyTop = 50.f + lift + (2.f * 1.3f + 0.5f) * h + 0.5f * h;
        // The title is centred at 67.5 percent of the window height, which is 324 points up on the
        // 480 window, and reaches half its own height each way.
        const float titleBottom = height * 0.675f - title.height * 0.5f;
        const float titleTop = height * 0.675f + title.height * 0.5f;
        const float iconsBottom = height - 10.f - icon.height;
        EXPECT_LT(easyTop, titleBottom) << "window height " << height;
        EXPECT_LT(titleTop, iconsBottom) << "window height " << height;
    }
}

TEST_F(PictureFitTest, StageGridFitsBetweenLowerBackgroundAndModeTitle)
{
    expectSameSize({"stage_btn_1.png", "stage_btn_2.png", "stage_btn_3.png", "stage_btn_4.png"});
    expectSameSize({"stage_easy.png", "stage_normal.png", "stage_hard.png"});
    const PointSize button = pt("stage_btn_1.png");
    const float pitch = 51.75f;
    EXPECT_LT(button.width, pitch);
    EXPECT_LT(button.height, pitch);
    const PointSize bg = pt("stage_bg_2.png");
    const PointSize title = pt("stage_easy.png");
    const PointSize arrow = pt("stage_l.png");
    for (float height : kWindowHeights) {
        // On the short window the background slides down by a third of its height, so a picture 90
        // high tops out near 110 instead of 140.
        const float drop = height <= 480.f ? -bg.height * 0.3333f : 0.f;
        const float bgTop = 50.f + drop + bg.height;
        const float titleBottom = height - 90.f - title.height;
        const float middle = (bgTop + titleBottom) * 0.5f;
        // Half the grid's height, measured from its middle: the outer rows of four have their
        // centres 1.5 pitches away, and half a button comes on top. A button 40 high gives 77.625
        // + 20 = 97.625.
        const float reach = 1.5f * pitch + button.height * 0.5f;
        EXPECT_LT(middle + reach, titleBottom) << "window height " << height;
        EXPECT_GT(middle - reach, bgTop) << "window height " << height;
    }
    // Each arrow's centre lies one arrow width outside the title: on screen.
    const float leftArrowCentre = kWindowWidth * 0.5f - title.width * 0.5f - arrow.width;
    // With a title 160 wide and an arrow 30 wide the centre is at 160 - 80 - 30 = 50, and the
    // arrow's left edge at 35.
    EXPECT_GE(leftArrowCentre - arrow.width * 0.5f, 0.f);
}

TEST_F(PictureFitTest, ClearWindowHoldsItsPictureAndTwoRowsOfButtons)
{
    expectSameSize({"ending_home.png", "ending_nextstage.png", "ending_twitter.png",
                    "ending_moreapps.png"});
    const PointSize frame = pt("ending_frame.png");
    const PointSize clear = pt("ending_clear.png");
    const PointSize button = pt("ending_home.png");
    const float gap = button.height * 0.25f;
    EXPECT_LE(2.f * button.width + gap, frame.width);
    // Upper edge of the upper button row above the frame's bottom. The gap is a quarter button, so
    // this comes to 2.6 button heights, or 104 points for buttons 40 high.
    const float upperTop = 1.5f * button.height + 2.4f * gap + button.height * 0.5f;
    // The picture's centre hangs 1.25 of its own heights below the frame's top, so its lower edge
    // is 1.75 heights down; that edge must stay above the upper button row.
    const float clearCentre = frame.height - 1.25f * clear.height;
    EXPECT_LT(upperTop, clearCentre - clear.height * 0.5f);
    EXPECT_LE(clearCentre + clear.height * 0.5f, frame.height);
    EXPECT_LE(clear.width, frame.width);
    EXPECT_LE(frame.width, kWindowWidth);
    EXPECT_LE(65.f + frame.height, kWindowHeights[0] - pt("ending_header.png").height);
    // The message window's button sits at its own height above the frame's bottom.
    EXPECT_LT(pt("ending_btn_r.png").width, frame.width);
    // Equivalent to a button lower than a third of the frame's height.
    EXPECT_LT(pt("ending_btn_r.png").height * 1.5f, frame.height * 0.5f);
}

TEST_F(PictureFitTest, HelpPicturesShowUnscaledOnTheShortestWindow)
{
    expectSameSize({"help_easy_jp.png", "help_easy_en.png", "help_normal_jp.png",
                    "help_normal_en.png"});
    const PointSize help = pt("help_easy_jp.png");
    // Three quarters of the shortest window is 360 points.
    EXPECT_LE(help.height, kWindowHeights[0] * 0.75f);
    EXPECT_LE(help.width, kWindowWidth);
}

} // namespace
