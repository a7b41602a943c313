#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/BitmapFont.h"

namespace engine {

class Texture;

// A parsed .fnt file and where its page pictures are.
struct LoadedBitmapFont {
    std::string file;
    BitmapFont font;
    // Per page: the picture's path next to the .fnt when it is there, else
    // its plain name for the search paths.
    std::vector<std::string> pagePaths;
};

// Bitmap fonts by file name, each read and parsed once (a failure is logged
// once, naming the file and line, until purge()). Reading a font also checks
// its glyphs against its page pictures' real sizes. The cache keeps no
// textures: pageTexture() gets them from the TextureCache each time, so that
// emptying that cache never leaves a font pointing at a freed picture.
class BitmapFontCache {
public:
    static BitmapFontCache* getInstance();
    static void destroyInstance();

    // The font, or null when the file is missing or malformed.
    const LoadedBitmapFont* load(const std::string& file);
    // The picture of `page` through the TextureCache; null (logged) when it
    // cannot be loaded.
    static Texture* pageTexture(const LoadedBitmapFont& font, std::size_t page);

    void purge() { fonts_.clear(); }
    std::size_t count() const { return fonts_.size(); }

private:
    static std::unique_ptr<LoadedBitmapFont> read(const std::string& file);
    // Loads each page picture and refuses the glyphs that lie outside it
    // (logged); false (logged) when a picture cannot be loaded.
    static bool fitGlyphsToPages(LoadedBitmapFont& font);

    std::map<std::string, std::unique_ptr<LoadedBitmapFont>> fonts_; // null: failed before
};

} // namespace engine
