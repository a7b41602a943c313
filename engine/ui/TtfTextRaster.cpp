// TextRaster on the desktop: SDL2_ttf through the shared font cache.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/TtfFontCache.h"
#include "engine/ui/TtfLibrary.h"

namespace engine {

namespace {

// Draws a text block with SDL2_ttf and returns it as tightly packed RGBA pixels. The font comes
// from the shared cache, the alignment is translated to SDL2_ttf's constants, and the rendered
// surface is converted and copied row by row. A failure on the way gives an empty image.
int wrappedAlign(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

} // namespace

RgbaImage renderTextBlock(const std::string& text, const FontFace& face, int pixelSize, int wrapWidth,
                          TextAlignment alignment)
{
    TtfFontCache& fonts = *TtfFontCache::getInstance();
    TTF_Font* font = fonts.font(face, pixelSize); // logged when it fails
    if (font == nullptr) return {};
    // A font that is not null means the library was loaded, so library() can be dereferenced here.
    const TtfLibrary& ttf = *fonts.library();
    // The font is shared between labels and keeps its last alignment, so it is set before each
    // rendering.
    ttf.TTF_SetFontWrappedAlign(font, wrappedAlign(alignment));
    SDL_Surface* block = ttf.TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, wrapWidth)));
    if (block == nullptr) {
        ENGINE_LOG_ERROR("TextLabel: cannot render \"%s\" in \"%s\": %s", text.c_str(), face.path.c_str(),
                         TTF_GetError());
        return {};
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(block, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(block);
    if (rgba == nullptr) {
        ENGINE_LOG_ERROR("TextLabel: cannot convert the picture of \"%s\": %s", text.c_str(), SDL_GetError());
        return {};
    }
    RgbaImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    out.pixels.resize(row * static_cast<std::size_t>(rgba->h));
    // A surface row may be padded, so the source advances by pitch and the packed output by width
    // times 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.pixels.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    row);
    }
    SDL_FreeSurface(rgba);
    return out;
}

} // namespace engine
