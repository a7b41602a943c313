#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/BitmapFont.h"

namespace engine {

class Texture;

// A parsed .fnt file with the textures of its pages.
struct LoadedBitmapFont {
    std::string file;
    BitmapFont font;
    std::vector<Texture*> pages; // retained; same order as font.pages
};

// Bitmap fonts by file name, each read and parsed once. Files and their page
// pictures are found through FileSystem's search paths (a page is looked up
// next to its .fnt first); pages load through the TextureCache.
class BitmapFontCache {
public:
    static BitmapFontCache& instance();
    ~BitmapFontCache();

    // The font, or null when the file is missing or malformed (logged once
    // per file, naming the file and line, until purge()).
    const LoadedBitmapFont* load(const std::string& file);
    // Forgets every font (and failed look-up) and drops the page textures.
    void purge();
    std::size_t count() const { return fonts_.size(); }

private:
    LoadedBitmapFont* read(const std::string& file);

    std::map<std::string, LoadedBitmapFont*> fonts_; // null: failed before
};

} // namespace engine
