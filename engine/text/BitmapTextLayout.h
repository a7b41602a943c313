#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/BitmapFont.h"
#include "engine/text/TextAlignment.h"

namespace engine {

// Text laid out with a bitmap font, in the font's pixels: lines split at
// '\n', each aligned across the widest, the pen moving by each glyph's
// advance and the kerning of each pair. Characters the font lacks are
// skipped (and listed). Positions are 64-bit: a long text of wide glyphs
// cannot overflow them.
struct BitmapTextLayout {
    // One drawn glyph: its rectangle in its page picture, and its bottom-left
    // corner measured from the bottom-left of the text's box, y up.
    struct Glyph {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        std::int64_t left = 0, bottom = 0;
    };

    std::int64_t width = 0;  // the widest line's advance
    std::int64_t height = 0; // line height times the number of lines
    std::vector<Glyph> glyphs;           // empty glyphs (spaces) are not drawn
    std::vector<std::uint32_t> missing;  // code points without a glyph, each once
};

BitmapTextLayout layoutBitmapText(const BitmapFont& font, std::string_view utf8, TextAlignment alignment);

} // namespace engine
