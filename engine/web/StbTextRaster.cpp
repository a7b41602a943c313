// TextRaster in the browser: stb_truetype. The metrics follow what the
// desktop's SDL2_ttf makes of the same face, so a label is the same size on
// both to within a pixel or two: the em is the pixel size, ascent, descent
// and line skip are rounded up to whole pixels, and each glyph's advance is
// rounded to a whole pixel as a hinted font's is.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/TextRaster.h"
#include "engine/web/StbFontCache.h"

namespace engine {

namespace {

// The code points of UTF-8 text; a bad byte is U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text)
{
    // One byte yields at most one code point, so the byte count is room enough.
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow: 0xE3 >> 4 is 0xE, so 2.
        // A stray continuation byte such as 0x80 matches no case and gets -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop reads ahead, so a sequence cut off by the end of the text is bad
        // rather than read past it.
        bool good = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2) good = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes after it are decoded afresh: E3 41 gives
        // U+FFFD and then 'A'.
        if (!good) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Measures of one face at one size, shared by measuring, wrapping and drawing so that all three
// agree.
struct Metrics {
    float scale = 0.f;
    int ascent = 0; // pixels above the baseline
    int height = 0; // one line's box
    int lineSkip = 0;
};

Metrics metricsOf(const stbtt_fontinfo& font, int pixelSize)
{
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    Metrics m;
    m.scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize));
    m.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * m.scale));
    m.height = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * m.scale));
    return m;
}

// `next` is 0 at the end of a line, which means no kerning. Advance and kerning are rounded
// separately, keeping the pen on whole pixels: 10.4 and -0.6 give 10 - 1 = 9. widthOf and drawLine
// must both step by this, or the ink would not match the measured width.
int advanceOf(const stbtt_fontinfo& font, const Metrics& m, char32_t cp, char32_t next)
{
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, static_cast<int>(cp), &advance, &bearing);
    const int kern = next ? stbtt_GetCodepointKernAdvance(&font, static_cast<int>(cp), static_cast<int>(next)) : 0;
    return static_cast<int>(std::lround(static_cast<float>(advance) * m.scale)) +
           static_cast<int>(std::lround(static_cast<float>(kern) * m.scale));
}

int widthOf(const stbtt_fontinfo& font, const Metrics& m, const std::vector<char32_t>& line)
{
    int x = 0, right = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&font, static_cast<int>(line[i]), m.scale, m.scale, &x0, &y0, &x1, &y1);
        right = std::max(right, x + x1);
        x += advanceOf(font, m, line[i], i + 1 < line.size() ? line[i + 1] : 0);
    }
    // The last glyph's ink may reach past its advance: with the pen at 30, ink to 12 and an
    // advance of 10, the pen ends at 40 but the width is 42. A trailing space has no ink and
    // counts through the pen.
    return std::max(x, right);
}

// The lines: split at '\n', then at spaces to keep within `wrapWidth`.
std::vector<std::vector<char32_t>> linesOf(const stbtt_fontinfo& font, const Metrics& m,
                                           const std::vector<char32_t>& text, int wrapWidth)
{
    // Starting with one line means even empty text yields a line, which the height sum in
    // renderTextBlock relies on.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t cp : text) {
        if (cp == U'\n') {
            lines.emplace_back();
        } else if (cp != U'\r') {
            lines.back().push_back(cp);
        }
    }
    if (wrapWidth <= 0) return lines;
    std::vector<std::vector<char32_t>> wrapped;
    for (const auto& line : lines) {
        std::vector<char32_t> current;
        std::size_t word = 0;
        // The bound is inclusive so that an empty line still gets its one pass, and an empty word
        // after a trailing space is still handled.
        while (word <= line.size()) {
            std::size_t end = word;
            while (end < line.size() && line[end] != U' ') ++end;
            std::vector<char32_t> tried = current;
            if (!tried.empty()) tried.push_back(U' ');
            tried.insert(tried.end(), line.begin() + static_cast<std::ptrdiff_t>(word),
                         line.begin() + static_cast<std::ptrdiff_t>(end));
            // A word wider than `wrapWidth` stays whole on a line of its own, since an empty
            // `current` takes any word. With words of 20, spaces of 5 and a limit of 50, two words
            // make 45 and fit; a third makes 70 and starts a new line.
            if (!current.empty() && widthOf(font, m, tried) > wrapWidth) {
                wrapped.push_back(current);
                current.assign(line.begin() + static_cast<std::ptrdiff_t>(word),
                               line.begin() + static_cast<std::ptrdiff_t>(end));
            } else {
                current = std::move(tried);
            }
            word = end + 1;
        }
        wrapped.push_back(current);
    }
    return wrapped;
}

// Glyph coverage added into the block's alpha at pen position (x, baseline).
void drawLine(const stbtt_fontinfo& font, const Metrics& m, const std::vector<char32_t>& line, int x, int baseline,
              RgbaImage& block)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t cp = line[i];
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the pen on the baseline with y downwards, so y0 is negative for
        // ink above it. The bitmap below must use the same scale to fill exactly this box.
        stbtt_GetCodepointBitmapBox(&font, static_cast<int>(cp), m.scale, m.scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still moves on.
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, m.scale, m.scale, static_cast<int>(cp));
            for (int gy = 0; gy < h; ++gy) {
                const int py = baseline + y0 + gy;
                if (py < 0 || py >= block.height) continue;
                for (int gx = 0; gx < w; ++gx) {
                    const int px = x + x0 + gx;
                    // Ink left of the pen at the block's edge (a negative x0) is clipped; without
                    // this it would land in the previous row.
                    if (px < 0 || px >= block.width) continue;
                    std::uint8_t& a = block.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(block.width) +
                                                    static_cast<std::size_t>(px)) * 4 + 3];
                    // Neighbouring glyphs can overlap, so coverage adds up and stops at 255: 200 +
                    // 100 would otherwise wrap to 44.
                    a = static_cast<std::uint8_t>(std::min(255, a + glyph[static_cast<std::size_t>(gy * w + gx)]));
                }
            }
        }
        x += advanceOf(font, m, cp, i + 1 < line.size() ? line[i + 1] : 0);
    }
}

} // namespace

// Every line is measured before the block is allocated, because its width is the widest line's and
// alignment needs that width. An empty image is returned when the face fails to load or there is
// nothing to draw.
RgbaImage renderTextBlock(const std::string& text, const FontFace& face, int pixelSize, int wrapWidth,
                          TextAlignment alignment)
{
    const stbtt_fontinfo* font = StbFontCache::getInstance()->face(face); // logged when it fails
    if (font == nullptr) return {};
    const Metrics m = metricsOf(*font, std::max(1, pixelSize));
    const auto lines = linesOf(*font, m, decodeUtf8(text), wrapWidth);
    std::vector<int> widths;
    int width = 0;
    for (const auto& line : lines) {
        widths.push_back(widthOf(*font, m, line));
        width = std::max(width, widths.back());
    }
    // The last line takes its full box rather than a skip: three lines with skip 27 and height 25
    // make 2 * 27 + 25 = 79.
    const int height = static_cast<int>(lines.size() - 1) * m.lineSkip + m.height;
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("TextLabel: \"%s\" draws nothing in \"%s\"", text.c_str(), face.path.c_str());
        return {};
    }
    RgbaImage block;
    block.width = width;
    block.height = height;
    // Every pixel is white, with alpha then cleared; drawLine writes alpha alone, so the colour
    // stays white under partly covered edges too.
    block.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 3; i < block.pixels.size(); i += 4) block.pixels[i] = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Never negative, as `width` is the largest of `widths`; when centred, an odd spare of 7
        // puts 3 pixels on the left.
        const int spare = width - widths[i];
        const int x = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Center ? spare / 2 : spare;
        drawLine(*font, m, lines[i], x, static_cast<int>(i) * m.lineSkip + m.ascent, block);
    }
    return block;
}

} // namespace engine
