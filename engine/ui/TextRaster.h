#pragma once

#include <string>

#include "engine/render/RgbaImage.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/FontMap.h"

namespace engine {

// Text drawn into pixels by the platform's font engine, for TextLabel:
// SDL2_ttf on the desktop (TtfTextRaster.cpp), stb_truetype in the browser
// (engine/web/StbTextRaster.cpp). The glyphs are white, their coverage in
// alpha. Lines break at '\n' and, when `wrapWidth` is above 0, at spaces to
// keep within that many pixels; each line is aligned within the block,
// which is as wide as its widest line and as tall as its lines.
//
// An empty image (logged, naming the font or the text) when the face cannot
// be opened or the text cannot be drawn.
RgbaImage renderTextBlock(const std::string& text, const FontFace& face, int pixelSize, int wrapWidth,
                          TextAlignment alignment);

} // namespace engine
