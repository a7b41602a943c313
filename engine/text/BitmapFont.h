#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// One glyph of a bitmap font, in the font's pixels.
struct BitmapGlyph {
    int x = 0, y = 0;          // top-left of the glyph in its page, y down
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0; // from the pen position to the glyph's top-left
    int xAdvance = 0;
    int page = 0;
};

// A font in the AngelCode BMFont text format (".fnt"): "info", "common",
// "page", "chars", "char", "kernings" and "kerning" lines of key=value pairs.
// Measures are in the font's pixels; labels divide them by the content scale.
struct BitmapFont {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;         // page size the glyph rectangles refer to
    std::vector<std::string> pages;     // picture file per page id, as written
    std::unordered_map<std::uint32_t, BitmapGlyph> glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kernings;

    const BitmapGlyph* glyph(std::uint32_t code) const;
    // Removes the glyphs of page `page` that do not lie inside a picture of
    // `width` x `height` pixels, the page picture's real size (scaleW and
    // scaleH, when the file gives them, are checked as it is read); gives
    // their ids in ascending order.
    std::vector<std::uint32_t> removeGlyphsOutside(std::size_t page, int width, int height);
    int kerning(std::uint32_t first, std::uint32_t second) const;
};

// Parses .fnt text. Sizes and positions must lie within 0..65535, offsets,
// advances and kernings within -32768..32767, as in the binary form of the
// format. On failure returns false and sets `error` to a line that
// names the source and the line number ("number_font.fnt:4: ..."); `out` is
// then left empty.
bool parseBitmapFont(std::string_view text, const std::string& source, BitmapFont& out,
                     std::string& error);

// Splits UTF-8 into code points; a malformed byte becomes U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

} // namespace engine
