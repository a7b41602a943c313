#pragma once

#include <string>
#include <vector>

#include "tools/fontgen/GlyphRenderer.h"
#include "tools/sheetpack/SheetLayout.h"

namespace fontgen {

// What the "info", "common" and "page" lines of a one-page font say.
struct FontHeader {
    std::string face;
    int size = 0;
    int outline = 0;
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    std::string pageFile;
};

// The AngelCode BMFont text format: glyphs[i] sits at placements[i] on page 0.
std::string bmFontText(const FontHeader& header, const std::vector<Glyph>& glyphs,
                       const std::vector<sheetpack::FramePlacement>& placements);

} // namespace fontgen
