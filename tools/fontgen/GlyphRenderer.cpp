/*
 * Renders characters with SDL_ttf into cropped RGBA pictures with their BMFont metrics. Two
 * handles to the same face are kept, one plain for the fill and one with an outline for the rim,
 * and render() lays the fill over the rim in one cell. Offsets, line height and baseline are all
 * measured from the top of that outlined cell, so a change to one of them must be carried to the
 * others.
 */
#include "tools/fontgen/GlyphRenderer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace fontgen {

namespace {

SDL_Color toColor(std::uint32_t rgba)
{
    // The narrowing casts keep the low 8 bits of each shift: 0x2a2340ff gives red 0x2a, green
    // 0x23, blue 0x40 and alpha 0xff.
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                     static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
}

// Converts an SDL surface to our RGBA byte order and frees it.
sheetpack::RgbaImage takeSurface(SDL_Surface* surface)
{
    // RGBA32 means the bytes lie as R, G, B, A in memory on either endianness, which is what
    // composite() and visibleBounds() index. The argument is consumed, so callers must not use or
    // free it afterwards.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    sheetpack::RgbaImage image(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width times 4.
        std::memcpy(image.at(0, y), src + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

// Draws `top` over `bottom` at (dx, dy) with straight-alpha "over" blending.
void composite(sheetpack::RgbaImage& bottom, const sheetpack::RgbaImage& top, int dx, int dy)
{
    for (int y = 0; y < top.height; ++y) {
        for (int x = 0; x < top.width; ++x) {
            const int bx = x + dx;
            const int by = y + dy;
            // Pixels of `top` that fall outside `bottom` are dropped.
            if (bx < 0 || by < 0 || bx >= bottom.width || by >= bottom.height) {
                continue;
            }
            const std::uint8_t* s = top.at(x, y);
            std::uint8_t* d = bottom.at(bx, by);
            const float sa = s[3] / 255.f;
            const float da = d[3] / 255.f;
            const float oa = sa + da * (1.f - sa);
            for (int c = 0; c < 3; ++c) {
                // Straight alpha needs the weighted sum divided by the resulting alpha. With s 200
                // at alpha 51 (0.2) over an opaque d of 100, this is 200 * 0.2 + 100 * 0.8 = 120.
                // Where both are transparent the colour is 0, which avoids dividing by zero.
                const float v = oa > 0.f ? (s[c] * sa + d[c] * da * (1.f - sa)) / oa : 0.f;
                d[c] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f));
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
}

// Smallest rectangle holding every pixel with some alpha; empty for a blank glyph.
SDL_Rect visibleBounds(const sheetpack::RgbaImage& image)
{
    // The bounds start inverted, so the first visible pixel sets all four, and maxX stays -1 if
    // there is none.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y)[3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The rectangle must lie inside the image. An empty one gives an empty image, as the loop then
// copies nothing.
sheetpack::RgbaImage crop(const sheetpack::RgbaImage& image, const SDL_Rect& r)
{
    sheetpack::RgbaImage out(r.w, r.h);
    for (int y = 0; y < r.h; ++y) {
        std::memcpy(out.at(0, y), image.at(r.x, r.y + y), static_cast<std::size_t>(r.w) * 4);
    }
    return out;
}

} // namespace

// Takes ownership of both handles, which the destructor closes; `rim` may be null.
GlyphRenderer::GlyphRenderer(TTF_Font* fill, TTF_Font* rim, const GlyphStyle& style)
    : fill_(fill), rim_(rim), style_(style)
{
}

GlyphRenderer::~GlyphRenderer()
{
    TTF_CloseFont(fill_);
    if (rim_ != nullptr) {
        TTF_CloseFont(rim_);
    }
}

std::unique_ptr<GlyphRenderer> GlyphRenderer::open(const std::string& path, int faceIndex,
                                                   const GlyphStyle& style)
{
    TTF_Font* fill = TTF_OpenFontIndex(path.c_str(), style.pixelSize, faceIndex);
    // The outline is a setting of the font handle, so the rim needs a handle of its own for the
    // fill to stay plain.
    TTF_Font* rim = style.outline > 0 ? TTF_OpenFontIndex(path.c_str(), style.pixelSize, faceIndex)
                                      : nullptr;
    if (fill == nullptr || (style.outline > 0 && rim == nullptr)) {
        engine::logPrint(engine::LogPriority::Error, "fontgen", "cannot open font %s: %s",
                         path.c_str(), TTF_GetError());
        // One of the two may have opened, and no GlyphRenderer exists yet to close it.
        if (fill != nullptr) TTF_CloseFont(fill);
        if (rim != nullptr) TTF_CloseFont(rim);
        return nullptr;
    }
    if (rim != nullptr) {
        TTF_SetFontOutline(rim, style.outline);
    }
    return std::unique_ptr<GlyphRenderer>(new GlyphRenderer(fill, rim, style));
}

std::optional<Glyph> GlyphRenderer::render(char32_t codepoint) const
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Presence is asked first because SDL_ttf can draw a placeholder for a character the face
    // lacks. The metrics come from the plain handle, so `advance` doesn't include the outline.
    if (TTF_GlyphIsProvided32(fill_, codepoint) == 0 ||
        TTF_GlyphMetrics32(fill_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        engine::logPrint(engine::LogPriority::Error, "fontgen", "font %s has no character U+%04X",
                         familyName().c_str(), static_cast<unsigned>(codepoint));
        return std::nullopt;
    }
    SDL_Surface* fillSurface = TTF_RenderGlyph32_Blended(fill_, codepoint, toColor(style_.fillRgba));
    if (fillSurface == nullptr) {
        engine::logPrint(engine::LogPriority::Error, "fontgen", "cannot render U+%04X: %s",
                         static_cast<unsigned>(codepoint), TTF_GetError());
        return std::nullopt;
    }
    const int o = style_.outline;
    sheetpack::RgbaImage fill = takeSurface(fillSurface);
    // The outlined cell is the plain cell grown by the outline on every side.
    sheetpack::RgbaImage cell(fill.width + 2 * o, fill.height + 2 * o);
    if (rim_ != nullptr) {
        SDL_Surface* rimSurface =
            TTF_RenderGlyph32_Blended(rim_, codepoint, toColor(style_.outlineRgba));
        // If the rim can't be rendered, the glyph keeps only its fill.
        if (rimSurface != nullptr) {
            composite(cell, takeSurface(rimSurface), 0, 0);
        }
    }
    // Drawn after the rim so that it covers the rim's inside; the shift by `o` lines up the plain
    // cell with the outlined one.
    composite(cell, fill, o, o);

    Glyph glyph;
    glyph.codepoint = codepoint;
    const SDL_Rect bounds = visibleBounds(cell);
    glyph.image = crop(cell, bounds);
    // Cropping removed bounds.x columns, and the cell began `o` pixels left of the plain one. With
    // outline 3, bounds.x 5 gives 2, and bounds.x 0 gives -3, so the rim reaches left of the pen.
    glyph.xOffset = bounds.x - o;
    glyph.yOffset = bounds.y; // the line top is the outlined cell's top
    // The cell grew by twice the outline but the advance grows by one, so neighbouring rims may
    // share that space: an advance of 27 with outline 3 becomes 30.
    glyph.xAdvance = advance + o;
    return glyph;
}

std::string GlyphRenderer::familyName() const
{
    const char* name = TTF_FontFaceFamilyName(fill_);
    return name != nullptr ? name : "unknown";
}

int GlyphRenderer::lineHeight() const
{
    // Grown like the cell in render(): a font height of 56 with outline 3 gives 62.
    return TTF_FontHeight(fill_) + 2 * style_.outline;
}

int GlyphRenderer::baseline() const
{
    // Only the outline above the text moves the baseline down from the line top.
    return TTF_FontAscent(fill_) + style_.outline;
}

} // namespace fontgen
