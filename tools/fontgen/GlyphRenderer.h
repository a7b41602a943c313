#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tools/sheetpack/RgbaImage.h"

struct _TTF_Font;

namespace fontgen {

struct GlyphStyle {
    int pixelSize = 48;
    int outline = 3;                            // dark rim in pixels; 0 for none
    std::uint32_t fillRgba = 0xffffffffu;       // 0xRRGGBBAA
    std::uint32_t outlineRgba = 0x2a2340ffu;
};

// One rendered character, cropped to its visible pixels, with the BMFont
// metrics that place it relative to the pen position and the line top.
struct Glyph {
    char32_t codepoint = 0;
    sheetpack::RgbaImage image;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

// Renders single characters of one TrueType/OpenType face (index selects a face
// inside a collection such as a .ttc file). Needs TTF_Init to have run.
class GlyphRenderer {
public:
    // Returns null, after logging the file, when the font cannot be opened.
    static std::unique_ptr<GlyphRenderer> open(const std::string& path, int faceIndex,
                                               const GlyphStyle& style);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // Nothing (and a log line) when the face has no such character.
    std::optional<Glyph> render(char32_t codepoint) const;

    std::string familyName() const;
    int lineHeight() const; // including the outline above and below
    int baseline() const;   // from the line top
    const GlyphStyle& style() const { return style_; }

private:
    GlyphRenderer(_TTF_Font* fill, _TTF_Font* rim, const GlyphStyle& style);

    _TTF_Font* fill_;
    _TTF_Font* rim_; // same face with the outline set; null when outline is 0
    GlyphStyle style_;
};

} // namespace fontgen
