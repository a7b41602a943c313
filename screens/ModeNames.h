#pragma once

#include <array>

#include "puzzle/GameTypes.h"

// The word of each mode in frame names ("title_str_easy.png", "stage_hard.png").
inline constexpr std::array<const char*, 3> kModeNames = {"easy", "normal", "hard"};

inline const char* modeName(int mode)
{
    return kModeNames[static_cast<std::size_t>(mode < GameModeEasy || mode > GameModeHard ? GameModeEasy : mode)];
}
