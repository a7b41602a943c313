#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sheetpack {

// A frame's name and pixel size, as the packer sees it before placement.
struct FrameSize {
    std::string name;
    int width = 0;
    int height = 0;
};

// A frame's rectangle in the sheet, in pixels, y growing downward.
struct FramePlacement {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Every pixel has alpha 255 (the packer finds it out; layout leaves it false).
    bool opaque = false;
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<FramePlacement> frames; // in the order of the input
};

struct LayoutOptions {
    int padding = 2;     // transparent pixels kept between frames and around the edge
    int maxSide = 2048;  // largest texture side allowed
};

// Places every frame on the smallest power-of-two sheet (by area) that holds
// them all without overlap. On failure returns nothing and says why in
// `error`: an empty list, a frame of zero size, a duplicate name, or frames
// that do not fit within maxSide x maxSide.
std::optional<SheetLayout> layoutFrames(const std::vector<FrameSize>& frames,
                                        const LayoutOptions& options, std::string& error);

} // namespace sheetpack
