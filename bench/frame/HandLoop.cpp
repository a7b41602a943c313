/*
 * Turns an engine draw list into flat arrays of rectangles, colours, clip indices and textures,
 * then draws from those arrays with plain SDL calls. Recording does the costly part: it converts
 * coordinates, resolves nested clips and fetches textures through two caches, one of decoded
 * images and one of pictures scaled to their drawn size. Replaying only reads the arrays, so at
 * least one frame must have been recorded before it. Dropping the recorded frames leaves both
 * caches in place.
 */
#include "bench/frame/HandLoop.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/render/DrawList.h"
#include "engine/resources/Texture.h"

namespace {

// Reads four bytes a pixel with alpha in the last, so the surface must be RGBA32. Rows are stepped
// by pitch, which may be wider than the pixels.
bool allOpaque(const SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// A rectangle that hangs over the edges still counts as covering the frame.
bool covers(const SDL_Rect& r, int width, int height) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= width && r.y + r.h >= height; }

} // namespace

HandLoop::HandLoop(SDL_Renderer* renderer, Uint32 format, int width, int height, float scale)
    : renderer_(renderer), format_(format), width_(width), height_(height), scale_(scale)
{
}

// The textures belong to the renderer given to the constructor, so that renderer must outlive this
// object.
HandLoop::~HandLoop()
{
    for (auto& [key, p] : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    for (auto& [name, image] : images_) SDL_FreeSurface(image);
}

// The three lists go together: frames hold positions in the items, and items hold positions in the
// clips.
void HandLoop::clearFrames()
{
    items_.clear();
    frames_.clear();
    clips_.clear();
}

// Rounding the edges rather than the size keeps rectangles that share an edge in points sharing it
// in pixels, with no gap or overlap.
SDL_Rect HandLoop::toPixels(float x0, float y0, float x1, float y1) const
{
    // Window points, y up, to frame pixels, y down, edges rounded.
    const int left = static_cast<int>(std::round(x0 * scale_));
    const int right = static_cast<int>(std::round(x1 * scale_));
    // The top comes from the upper y because the axis flips: with height 960 and scale 2, y from
    // 470 to 480 becomes rows 0 to 20.
    const int top = static_cast<int>(std::round(static_cast<float>(height_) - y1 * scale_));
    const int bottom = static_cast<int>(std::round(static_cast<float>(height_) - y0 * scale_));
    return {left, top, right - left, bottom - top};
}

// The returned surface belongs to the image cache and is freed in the destructor, so callers must
// not free it. The cache goes by name alone, so a name has to mean the same pixels for as long as
// this object lives. Null means `error` is set.
SDL_Surface* HandLoop::sourceImage(const void* engineTexture, std::string& error)
{
    const auto* texture = static_cast<const engine::Texture*>(engineTexture);
    const std::string& name = texture->getName();
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    SDL_Surface* image = nullptr;
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) {
        SDL_Surface* loaded = IMG_Load(name.c_str());
        if (!loaded) {
            error = "hand loop: cannot load " + name + ": " + IMG_GetError();
            return nullptr;
        }
        image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    } else {
        // Rendered text: no file to load; its pixels as the engine made them.
        const engine::RgbaImage& pixels = texture->getPixels();
        image = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (image) {
            // Copied row by row because the surface's pitch may be larger than width * 4, while
            // the source rows are packed without padding.
            for (int y = 0; y < pixels.height; ++y)
                std::memcpy(static_cast<Uint8*>(image->pixels) + y * image->pitch,
                            pixels.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) * 4,
                            static_cast<std::size_t>(pixels.width) * 4);
        }
    }
    if (!image) {
        error = "hand loop: no pixels for " + name;
        return nullptr;
    }
    images_[name] = image;
    return image;
}

// The drawn size is part of the key, so one image drawn at two sizes gets two textures. The
// returned pointer stays good as more pictures are added, since a std::map does not move its
// elements.
const HandLoop::Picture* HandLoop::picture(const void* engineTexture, const SDL_Rect& source, int width, int height,
                                           std::string& error)
{
    const auto* texture = static_cast<const engine::Texture*>(engineTexture);
    const Key key{texture->getName(), source.x, source.y, source.w, source.h, width, height};
    if (auto it = pictures_.find(key); it != pictures_.end()) return &it->second;
    SDL_Surface* image = sourceImage(engineTexture, error);
    if (!image) return nullptr;
    // Scaled once to its drawn size, by the nearest pixel as the engine's
    // offscreen frame does.
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Without this the blit would blend the image onto the empty surface instead of copying its
    // colour and alpha as they are.
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_Rect from = source;
    SDL_Rect to{0, 0, width, height};
    SDL_BlitScaled(image, &from, sized, &to);
    Picture p;
    // Judged on the scaled pixels, which are the ones drawn, and before the conversion below,
    // since the check relies on the RGBA32 byte order.
    p.opaque = allOpaque(sized);
    // In the frame's own format, so that copying and blending take SDL's
    // direct paths.
    p.texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(sized, format_, 0);
    SDL_UpdateTexture(p.texture, nullptr, converted->pixels, converted->pitch);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(sized);
    SDL_SetTextureBlendMode(p.texture, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return &(pictures_[key] = p);
}

// Walks the commands in order, keeping the current clip as an index into the clip list. The frame
// is added only at the end, so a false return leaves no frame that refers to the items gathered so
// far.
bool HandLoop::record(const engine::DrawList& list, std::string& error)
{
    Frame frame;
    frame.first = items_.size();
    int clip = -1;
    std::vector<int> clipStack;
    for (const engine::DrawCommand& c : list.commands()) {
        using Kind = engine::DrawCommand::Kind;
        if (c.kind == Kind::PushClip) {
            SDL_Rect r = toPixels(c.target.minX(), c.target.minY(), c.target.maxX(), c.target.maxY());
            // Each clip is stored already cut down by the one around it, so replay needs no stack:
            // x from 50 to 150 inside 0 to 100 is kept as 50 to 100.
            if (clip >= 0) SDL_IntersectRect(&clips_[static_cast<std::size_t>(clip)], &r, &r);
            // Saves the outer clip, -1 when there is none, for the matching pop to bring back.
            clipStack.push_back(clip);
            clips_.push_back(r);
            clip = static_cast<int>(clips_.size()) - 1;
            continue;
        }
        if (c.kind == Kind::PopClip) {
            if (!clipStack.empty()) {
                clip = clipStack.back();
                clipStack.pop_back();
            }
            continue;
        }
        if (c.color.a == 0) continue;
        Item item;
        item.clip = clip;
        const engine::Rect t = c.target.normalized();
        item.dst = toPixels(t.minX(), t.minY(), t.maxX(), t.maxY());
        item.color = {c.color.r, c.color.g, c.color.b, c.color.a};
        // A rectangle can round down to nothing; it is dropped here, before a texture of that size
        // would be asked for.
        if (item.dst.w <= 0 || item.dst.h <= 0) continue;
        if (c.kind == Kind::Quad) {
            if (!c.texture) continue;
            const SDL_Rect source{static_cast<int>(std::round(c.source.minX())), static_cast<int>(std::round(c.source.minY())),
                                  static_cast<int>(std::round(c.source.maxX()) - std::round(c.source.minX())),
                                  static_cast<int>(std::round(c.source.maxY()) - std::round(c.source.minY()))};
            const Picture* p = picture(c.texture, source, item.dst.w, item.dst.h, error);
            if (!p) return false;
            item.texture = p->texture;
            // The clear can be left out only for the first item kept, and only if it hides all
            // that was there: a tint alpha below 255 or a clip would let the previous frame show
            // through.
            if (frame.count == 0 && p->opaque && c.color.a == 255 && clip < 0 && covers(item.dst, width_, height_))
                frame.clear = false;
        } else if (frame.count == 0 && c.color.a == 255 && clip < 0 && covers(item.dst, width_, height_)) {
            frame.clear = false;
        }
        items_.push_back(item);
        ++frame.count;
    }
    frames_.push_back(frame);
    return true;
}

// The index wraps round, so 12 with 10 frames draws frame 2; with no frames the modulo would
// divide by zero.
void HandLoop::replay(std::size_t i)
{
    const Frame& frame = frames_[i % frames_.size()];
    // The renderer keeps the clip of the last item drawn before. Resetting it makes it agree with
    // the -1 that the loop below starts from, as the clip is set again only when the index
    // changes.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame.clear) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    int clip = -1;
    for (std::size_t k = frame.first; k < frame.first + frame.count; ++k) {
        const Item& item = items_[k];
        if (item.clip != clip) {
            clip = item.clip;
            SDL_RenderSetClipRect(renderer_, clip < 0 ? nullptr : &clips_[static_cast<std::size_t>(clip)]);
        }
        if (item.texture) {
            // Set for each draw because items with different tints can share one cached texture,
            // which keeps the last values given to it.
            SDL_SetTextureColorMod(item.texture, item.color.r, item.color.g, item.color.b);
            SDL_SetTextureAlphaMod(item.texture, item.color.a);
            SDL_RenderCopy(renderer_, item.texture, nullptr, &item.dst);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
            SDL_RenderFillRect(renderer_, &item.dst);
        }
    }
    SDL_RenderPresent(renderer_);
}
