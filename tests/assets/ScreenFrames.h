#pragma once

#include <ostream>
#include <vector>

namespace assets_test {

struct SheetFrames {
    const char* plist;
    std::vector<const char*> frames;
};

// The frames each screen draws, by the sheet it loads them from.
inline const std::vector<SheetFrames> kScreensAskFor = {
    {"main_gameimage.plist",
     {// start-up, board and cubes (the empty cell and the four colours)
      "main_bg.png", "main_cube_0.png", "main_cube_1.png", "main_cube_2.png", "main_cube_3.png",
      "main_cube_4.png",
      // the keyboard's cell cursor on the board
      "main_cursor.png",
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

inline void PrintTo(const SheetFrames& s, std::ostream* os) { *os << s.plist; }

} // namespace assets_test
