#pragma once

// Font names the screens draw text with, resolved through the asset search
// paths like every other asset name.

// System-font labels (the message window).
inline constexpr const char* SYSTEM_FONT = "Arial";
// Bitmap-font number labels: cube numbers, the play header, stage buttons.
inline constexpr const char* NUMBER_FONT = "number_font.fnt";
