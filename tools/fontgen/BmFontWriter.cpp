/*
 * Builds the whole text of a one-page .fnt file in memory and leaves writing it to the caller. The
 * header supplies the font-wide lines, and each glyph line joins the metrics of a glyph with the
 * page rectangle of its placement.
 */
#include "tools/fontgen/BmFontWriter.h"

#include <sstream>

namespace fontgen {

std::string bmFontText(const FontHeader& h, const std::vector<Glyph>& glyphs,
                       const std::vector<sheetpack::FramePlacement>& placements)
{
    std::ostringstream out;
    out << "info face=\"" << h.face << "\" size=" << h.size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1"
        << " padding=0,0,0,0 spacing=2,2 outline=" << h.outline << "\n";
    out << "common lineHeight=" << h.lineHeight << " base=" << h.base << " scaleW=" << h.pageWidth
        << " scaleH=" << h.pageHeight << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0"
        << " blueChnl=0\n";
    out << "page id=0 file=\"" << h.pageFile << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    // Pairs are matched by index alone, so both lists must have the same order and length; the
    // count written above is that of the glyphs.
    for (std::size_t i = 0; i < glyphs.size() && i < placements.size(); ++i) {
        const Glyph& g = glyphs[i];
        const sheetpack::FramePlacement& p = placements[i];
        // The cast makes the code print as a decimal number, so '1' becomes id=49.
        out << "char id=" << static_cast<unsigned>(g.codepoint) << " x=" << p.x << " y=" << p.y
            << " width=" << p.width << " height=" << p.height << " xoffset=" << g.xOffset
            << " yoffset=" << g.yOffset << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
    }
    out << "kernings count=0\n";
    return out.str();
}

} // namespace fontgen
