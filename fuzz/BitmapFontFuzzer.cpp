// BMFont text as the font cache reads it, the check of its glyphs against a
// page picture, and the layout of labels in the font (a long line, many
// lines, every glyph and the input's own bytes as text).
#include <string>

#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapTextLayout.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Encodes a code in one to four bytes: the lead byte marks the length and each later byte carries
// six bits. For 0xE9 the two-byte branch gives 0xC3 (0xE9 >> 6 is 3) and then 0xA9 (the low six
// bits are 0x29).
void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // The mask keeps the lead byte within 0xF0..0xF7 for any code; one above 0x1FFFFF loses
        // its upper bits.
        out += static_cast<char>(0xF0 | ((code >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void checkLayout(const engine::BitmapFont& font, const std::string& text)
{
    using engine::TextAlignment;
    for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        const engine::BitmapTextLayout laid = engine::layoutBitmapText(font, text, alignment);
        // Only empty text may lack height, so a text of nothing but line breaks must still have
        // some.
        fuzz::require(text.empty() || laid.height > 0, "laid-out text has no height");
        for (const auto& g : laid.glyphs) {
            fuzz::require(g.page >= 0 && static_cast<std::size_t>(g.page) < font.pages.size(),
                          "a glyph names a page the font lacks");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzz::text(data, size);
    engine::BitmapFont font;
    std::string error;
    if (!engine::parseBitmapFont(input, "fuzz.fnt", font, error)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        fuzz::require(error.rfind("fuzz.fnt", 0) == 0, "a refused font's error does not name its file");
        fuzz::require(font.glyphs.empty() && font.pages.empty(), "a refused font keeps its glyphs");
        return 0;
    }
    std::string every;
    for (const auto& [code, glyph] : font.glyphs) appendUtf8(every, code);
    std::string wide;
    // Sixteen copies with no break between them form one long line, unless the font itself has a
    // glyph for code 10.
    for (int i = 0; i < 16; ++i) wide += every;
    // The cut at 256 bytes may split a multi-byte character, and the input need not be valid
    // UTF-8, so the layout also meets malformed text.
    checkLayout(font, every + "\n" + std::string(input.substr(0, 256)) + "\n" + wide);
    checkLayout(font, std::string(300, '\n'));

    for (std::size_t page = 0; page < font.pages.size(); ++page) {
        // Taken anew for each page, because earlier passes may already have removed glyphs.
        const std::size_t before = font.glyphs.size();
        const auto removed = font.removeGlyphsOutside(page, 64, 32);
        fuzz::require(font.glyphs.size() + removed.size() == before, "glyphs were lost, not refused");
        for (const auto& [code, glyph] : font.glyphs) {
            // Glyphs of other pages are left to their own pass, since this one judges a single
            // page's picture.
            if (static_cast<std::size_t>(glyph.page) != page) continue;
            // Touching the edge is allowed: x 60 with width 4 fits in 64, width 5 does not.
            fuzz::require(glyph.x + glyph.width <= 64 && glyph.y + glyph.height <= 32,
                          "a glyph outside its picture was kept");
        }
    }
    return 0;
}
