/*
 * Places the glyphs of a UTF-8 text in a box measured in font pixels. A first pass finds each
 * line's pen width and the widest line, which alignment needs before a second pass can place
 * anything. Both passes must move the pen by the same rule, or centred and right-aligned lines
 * shift. Codes without a glyph are listed once each and take no room.
 */
#include "engine/text/BitmapTextLayout.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::vector<std::uint32_t>> splitLines(const std::vector<std::uint32_t>& codes)
{
    // Starting with one line and adding one per newline keeps empty lines: text ending in a
    // newline gets a last empty line that still adds height.
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t c : codes) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Pixels the pen moves over one line (glyphs the font lacks count nothing).
std::int64_t lineWidth(const BitmapFont& font, const std::vector<std::uint32_t>& line)
{
    std::int64_t pen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const BitmapGlyph* g = font.glyph(line[i]);
        if (g == nullptr) continue;
        pen += g->xAdvance + (i > 0 ? font.kerning(line[i - 1], line[i]) : 0);
    }
    return pen;
}

} // namespace

BitmapTextLayout layoutBitmapText(const BitmapFont& font, std::string_view utf8, TextAlignment alignment)
{
    BitmapTextLayout out;
    if (utf8.empty()) return out;
    const auto lines = splitLines(decodeUtf8(utf8));
    std::vector<std::int64_t> widths;
    widths.reserve(lines.size());
    for (const auto& line : lines) {
        widths.push_back(lineWidth(font, line));
        out.width = std::max(out.width, widths.back());
    }
    const std::int64_t lineHeight = font.lineHeight;
    out.height = lineHeight * static_cast<std::int64_t>(lines.size());

    for (std::size_t row = 0; row < lines.size(); ++row) {
        const auto& line = lines[row];
        const std::int64_t spare = out.width - widths[row];
        std::int64_t pen = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? spare / 2 : spare;
        const std::int64_t lineTop = static_cast<std::int64_t>(row) * lineHeight; // from the box's top
        for (std::size_t i = 0; i < line.size(); ++i) {
            const BitmapGlyph* g = font.glyph(line[i]);
            if (g == nullptr) {
                if (std::find(out.missing.begin(), out.missing.end(), line[i]) == out.missing.end()) {
                    out.missing.push_back(line[i]);
                }
                continue;
            }
            if (i > 0) pen += font.kerning(line[i - 1], line[i]);
            // The vertical position counts up from the box's bottom to the glyph's bottom edge:
            // with two lines of height 20, a glyph on row 1 with yOffset 3 and height 12 gets 40 -
            // 20 - 3 - 12 = 5. Glyphs without area only move the pen.
            if (g->width > 0 && g->height > 0) {
                out.glyphs.push_back({g->page, g->x, g->y, g->width, g->height, pen + g->xOffset,
                                      out.height - lineTop - g->yOffset - g->height});
            }
            pen += g->xAdvance;
        }
    }
    return out;
}

} // namespace engine
