#pragma once

#include <string>
#include <vector>

#include "tools/sheetpack/SheetLayout.h"

namespace contactsheet {

// Where one frame goes on a contact page, in page pixels, y growing downward:
// the picture's top-left corner and the top centre of its caption.
struct ContactCell {
    std::string name;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int captionX = 0;
    int captionY = 0;
};

struct ContactPage {
    int width = 0;
    int height = 0;
    std::vector<ContactCell> cells; // in name order
};

struct ContactStyle {
    int pageWidth = 1280;
    int margin = 24;         // around the page and between cells
    int captionHeight = 52;  // below each picture: name and size, two lines
    int minCellWidth = 260;  // so that a small frame's caption has room
};

// Lays the frames out in rows, in name order, at their own pixel size, each
// centred in a cell at least minCellWidth wide; a row is as tall as its
// tallest picture. A frame wider than the page gets a row of its own and
// widens the page.
ContactPage layoutContactPage(const std::vector<sheetpack::FramePlacement>& frames,
                              const ContactStyle& style);

} // namespace contactsheet
