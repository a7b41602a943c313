/*
 * Places frames left to right in name order and starts a new row when the next cell would not fit.
 * While rows are being filled, page.height holds the top of the current row; finishRow() moves it
 * on, and after the last row it is the height of the page.
 */
#include "tools/contactsheet/ContactLayout.h"

#include <algorithm>

namespace contactsheet {

namespace {

// Closes a row: its captions go just under its tallest picture. Returns the
// top of the next row.
int finishRow(std::vector<ContactCell>& cells, std::size_t rowStart, int rowTop,
              const ContactStyle& style)
{
    int tallest = 0;
    for (std::size_t i = rowStart; i < cells.size(); ++i) {
        tallest = std::max(tallest, cells[i].height);
    }
    for (std::size_t i = rowStart; i < cells.size(); ++i) {
        // The captions wait for the whole row, since its last picture may be the tallest. With the
        // default style, a row at 24 with a tallest picture of 100 has captions at 128 and the
        // next row at 200.
        cells[i].captionY = rowTop + tallest + 4;
    }
    return rowTop + tallest + style.captionHeight + style.margin;
}

} // namespace

ContactPage layoutContactPage(const std::vector<sheetpack::FramePlacement>& frames,
                              const ContactStyle& style)
{
    std::vector<sheetpack::FramePlacement> sorted = frames;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    ContactPage page{style.pageWidth, style.margin, {}};
    for (const auto& f : sorted) {
        page.width = std::max(page.width, f.width + 2 * style.margin);
    }
    std::size_t rowStart = 0;
    int x = style.margin;
    for (const auto& f : sorted) {
        const int cellWidth = std::max(f.width, style.minCellWidth);
        // The first cell of a row is placed whatever its width, so no row stays empty. By default
        // four cells of 260 fit in 1280: a fifth would start at 1160 and end past the edge.
        if (x > style.margin && x + cellWidth + style.margin > page.width) {
            page.height = finishRow(page.cells, rowStart, page.height, style);
            rowStart = page.cells.size();
            x = style.margin;
        }
        page.cells.push_back({f.name, f.width, f.height, x + (cellWidth - f.width) / 2,
                              page.height, x + cellWidth / 2, 0});
        x += cellWidth + style.margin;
    }
    if (rowStart < page.cells.size()) {
        page.height = finishRow(page.cells, rowStart, page.height, style);
    }
    return page;
}

} // namespace contactsheet
