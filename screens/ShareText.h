#pragma once

#include <string>

// The text the share buttons of the title and the clear screen post: the
// game's Japanese title twice, whatever the device language.
inline std::string shareText()
{
    constexpr const char* kGameTitle = "スリドラ";
    return std::string("Android アプリゲーム「") + kGameTitle + "」 #" + kGameTitle;
}
