#pragma once

#include <string>

#include "tools/fontgen/GlyphRenderer.h"

namespace fontgen {

struct FontRequest {
    std::string fontPath;
    int faceIndex = 0;
    GlyphStyle style;
    std::u32string characters;
    std::string outDir;
    std::string name; // writes NAME.fnt and NAME.png
};

// Renders every character, packs them on one page and writes both files.
// Returns false, after logging why, when the font cannot be opened, lacks a
// character, or an output cannot be written.
bool buildFont(const FontRequest& request);

} // namespace fontgen
