#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/FontMap.h"

struct _TTF_Font;

namespace engine {

struct TtfLibrary;

// Open SDL2_ttf fonts by face and pixel size, opened once and shared by the
// text labels. SDL2_ttf is loaded and started on first use.
class TtfFontCache {
public:
    static TtfFontCache* getInstance();
    static void destroyInstance();
    ~TtfFontCache();

    // Null (logged, naming the file) when the face cannot be opened.
    _TTF_Font* font(const FontFace& face, int pixelSize);
    void purge();
    // SDL2_ttf once a font has been asked for (and it could be loaded).
    const TtfLibrary* library() const { return ttf_; }

private:
    const TtfLibrary* ttf_ = nullptr;
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_; // null: failed before
};

} // namespace engine
