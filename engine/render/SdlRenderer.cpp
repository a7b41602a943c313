#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/RendererChoice.h"
#include "engine/render/PixelStretch.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/SoftwarePictures.h"
#include "engine/render/StretchScratch.h"
#include "engine/resources/Texture.h"

namespace engine {

namespace {

constexpr std::size_t kClipDepth = 16; // deeper nesting grows the stack once

SDL_Rect toSdl(const Rect& r)
{
    return {static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
            static_cast<int>(r.size.height)};
}

// The source rectangle in whole texture pixels.
SDL_Rect sourcePixels(const Rect& r)
{
    const float x0 = std::round(r.minX()), y0 = std::round(r.minY());
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::round(r.maxX()) - x0),
            static_cast<int>(std::round(r.maxY()) - y0)};
}

// An SDL texture made from a Texture's pixels, freed with it.
class SdlTextureCopy final : public Texture::RendererCopy {
public:
    explicit SdlTextureCopy(SDL_Texture* texture) : texture_(texture) {}
    ~SdlTextureCopy() override { SDL_DestroyTexture(texture_); }
    SdlTextureCopy(const SdlTextureCopy&) = delete;
    SdlTextureCopy& operator=(const SdlTextureCopy&) = delete;
    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
};

// SDL's software renderer for a window draws into the window's surface.
// Unless told otherwise, SDL backs that surface with a texture of a GPU
// renderer where it deems OpenGL fast, and on Linux finds out by making an
// OpenGL context: the very cost drawing in software avoids. The window's
// own surface (shared memory with the X server) is drawn into instead; a
// player's SDL_FRAMEBUFFER_ACCELERATION still has the last word.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync, const RendererChoice& choice)
{
    if (!window) {
        ENGINE_LOG_ERROR("Renderer: no window to draw into");
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (!choice.software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) ENGINE_LOG_WARN("Renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    if (!renderer) renderer = createSoftwareRenderer(window);
    if (!renderer) {
        ENGINE_LOG_ERROR("Renderer: cannot make a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    ENGINE_LOG_INFO("Renderer: SDL's \"%s\" renderer for the window (%s)", info.name ? info.name : "?",
                    choice.reason.c_str());
    std::unique_ptr<SdlRenderer> windowRenderer(new SdlRenderer(renderer, nullptr));
    // SDL's software renderer allocates two surfaces for every smooth scaled
    // draw: without a GPU the window scales by the nearest pixel.
    windowRenderer->setSmoothScaling(!windowRenderer->isSoftware());
    return windowRenderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height)
{
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("Renderer: bad offscreen frame size %d x %d", width, height);
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        ENGINE_LOG_ERROR("Renderer: cannot make a %d x %d offscreen frame: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        ENGINE_LOG_ERROR("Renderer: cannot draw into the offscreen frame: %s", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> offscreenRenderer(new SdlRenderer(renderer, target));
    offscreenRenderer->setSmoothScaling(false);
    return offscreenRenderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    clips_.reserve(kClipDepth);
    outerClips_.reserve(kClipDepth);
    box_ = getLetterbox();
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    for (Uint32 i = 0; known && i < info.num_texture_formats; ++i)
        takesRgba_ = takesRgba_ || info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32;
    if (software_) {
        const Uint32 format = target_ ? target_->format->format : SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
        pictures_ = std::make_unique<SoftwarePictures>(renderer_, format);
        scratch_ = std::make_unique<StretchScratch>(renderer_, format);
        scaledCopies_ = std::make_unique<ScaledCopies>(renderer_, format);
    }
}

SdlRenderer::~SdlRenderer()
{
    scaledCopies_.reset();
    scratch_.reset();
    pictures_.reset();
    Texture::forgetRenderer(this);
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void SdlRenderer::setViewScale(float pixelsPerPoint)
{
    if (!(pixelsPerPoint > 0.f) || !std::isfinite(pixelsPerPoint)) {
        ENGINE_LOG_ERROR("Renderer: view scale %g refused; it stays %g", pixelsPerPoint, scale_);
        return;
    }
    scale_ = pixelsPerPoint;
}

Size SdlRenderer::outputSize() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

int SdlRenderer::getFrameWidth() const
{
    return static_cast<int>(fixedFrame_.width > 0.f ? fixedFrame_.width : outputSize().width);
}

int SdlRenderer::getFrameHeight() const
{
    return static_cast<int>(fixedFrame_.height > 0.f ? fixedFrame_.height : outputSize().height);
}

void SdlRenderer::setFrameSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("Renderer: frame size %d x %d refused; the frame stays the output", width, height);
        return;
    }
    fixedFrame_ = Size(static_cast<float>(width), static_cast<float>(height));
}

Letterbox SdlRenderer::getLetterbox() const
{
    const Size output = outputSize();
    return Letterbox::fit(fixedFrame_.width > 0.f ? fixedFrame_ : output, output);
}

void SdlRenderer::beginFrame(Color4B clear)
{
    box_ = getLetterbox();
    partial_ = false;
    if (!box_.fillsOutput()) {
        // The bars are black; the frame is the outer clip of everything
        // drawn, so nothing off the frame shows in the bars.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    startFrame(clear, box_.placed);
}

bool SdlRenderer::beginPartialFrame(Color4B clear, const Rect& region)
{
    if (!keptFrameFits()) return false;
    partial_ = true;
    startFrame(clear, toPixels(region).intersection(box_.placed));
    return true;
}

bool SdlRenderer::keptFrameFits() const
{
    if (!software_ || !kept_ || keptScale_ != scale_ || keptSmooth_ != smooth_) return false;
    const Letterbox now = getLetterbox();
    return now.placed == keptBox_.placed && now.scale == keptBox_.scale;
}

Rect SdlRenderer::regionToRepaint(const DrawList& list, const Rect& changed) const
{
    if (!software_ || changed.isEmpty()) return changed;
    const Rect frame(0.f, 0.f, static_cast<float>(getFrameWidth()) / scale_,
                     static_cast<float>(getFrameHeight()) / scale_);
    Rect region = changed;
    // Each pass may take in a picture that meets another; a handful settle
    // any real screen, and the whole frame is always enough.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool grew = false;
        Rect clip = frame;
        outerClips_.clear();
        for (const DrawCommand& c : list.commands()) {
            if (c.kind == DrawCommand::Kind::PushClip) {
                outerClips_.push_back(clip);
                clip = clip.intersection(c.target.normalized());
                continue;
            }
            if (c.kind == DrawCommand::Kind::PopClip) {
                if (!outerClips_.empty()) {
                    clip = outerClips_.back();
                    outerClips_.pop_back();
                }
                continue;
            }
            if (!drawsResampled(c)) continue;
            const Rect shown = c.target.normalized().intersection(clip);
            if (shown.isEmpty() || region.intersection(shown).isEmpty() || region.containsRect(shown)) continue;
            region = region.unionWith(shown);
            grew = true;
        }
        if (!grew) return region;
    }
    return frame;
}

bool SdlRenderer::drawsResampled(const DrawCommand& c) const
{
    if (c.kind != DrawCommand::Kind::Quad || !c.texture || c.color.a == 0) return false;
    if (c.target.size.width < 0.f || c.target.size.height < 0.f) return true; // mirrored by SDL
    // A picture this renderer stretches itself is drawn unscaled.
    if (stretchesItself()) return false;
    const SDL_Rect dst = toSdl(toPixels(c.target));
    const SDL_Rect src = sourcePixels(c.source);
    return src.w != dst.w || src.h != dst.h;
}

void SdlRenderer::startFrame(Color4B clear, const Rect& repaint)
{
    repaint_ = repaint;
    clips_.clear();
    applyClip();
    // Cleared before the first command, unless that one covers it all.
    clear_ = clear;
    clearPending_ = true;
    // Until the frame is shown, the kept one is half repainted.
    kept_ = false;
}

void SdlRenderer::settleClear(const DrawCommand* first)
{
    if (!clearPending_) return;
    clearPending_ = false;
    if (first && clips_.empty() && coversRepaint(*first)) return;
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    if (!partial_ && box_.fillsOutput()) {
        SDL_RenderClear(renderer_);
        return;
    }
    // RenderClear ignores the clip: the region is filled instead, under no
    // clip but its own.
    const SDL_Rect r = toSdl(repaint_);
    if (r.w <= 0 || r.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    applyClip();
}

bool SdlRenderer::coversRepaint(const DrawCommand& c) const
{
    if (c.color.a != 255) return false;
    if (c.kind == DrawCommand::Kind::Quad &&
        (!c.texture || !c.opaque || c.target.size.width < 0.f || c.target.size.height < 0.f)) {
        return false;
    }
    if (c.kind != DrawCommand::Kind::Quad && c.kind != DrawCommand::Kind::SolidRect) return false;
    return toPixels(c.target).containsRect(repaint_);
}

void SdlRenderer::draw(const DrawList& list)
{
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::Quad:
            settleClear(&c);
            drawQuad(c);
            break;
        case DrawCommand::Kind::SolidRect:
            settleClear(&c);
            drawSolidRect(c);
            break;
        case DrawCommand::Kind::PushClip: pushClip(c.target); break;
        case DrawCommand::Kind::PopClip: popClip(); break;
        }
    }
}

void SdlRenderer::endFrame()
{
    settleClear(nullptr);
    SDL_RenderPresent(renderer_);
    kept_ = true;
    keptBox_ = box_;
    keptScale_ = scale_;
    keptSmooth_ = smooth_;
}

Rect SdlRenderer::toPixels(const Rect& points) const
{
    // Edges are rounded (not sizes) so that rectangles sharing an edge in
    // points share it in pixels too.
    const float s = scale_ * box_.scale; // output pixels per point
    const float left = box_.placed.minX();
    const float base = box_.placed.minY() + box_.frame.height * box_.scale; // the frame's bottom edge
    const float x0 = std::round(left + points.minX() * s);
    const float x1 = std::round(left + points.maxX() * s);
    const float top = std::round(base - points.maxY() * s);
    const float bottom = std::round(base - points.minY() * s);
    return Rect(x0, top, x1 - x0, bottom - top);
}

void SdlRenderer::drawQuad(const DrawCommand& c)
{
    if (clippedAway_ || !c.texture || c.color.a == 0) return;
    // A negative width or height in the target mirrors the picture.
    Rect target = c.target;
    int flip = SDL_FLIP_NONE;
    if (target.size.width < 0.f) {
        target = Rect(target.maxX(), target.minY(), -target.size.width, target.size.height);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (target.size.height < 0.f) {
        target = Rect(target.minX(), target.maxY(), target.size.width, -target.size.height);
        flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_Rect dst = toSdl(toPixels(target));
    if (dst.w <= 0 || dst.h <= 0 || !showsInClip(dst)) return;
    SDL_Rect src = sourcePixels(c.source);
    const bool copied = c.opaque && c.color.a == 255;
    unsigned way = 0;
    if (src.w != dst.w || src.h != dst.h) way |= SoftwarePictures::kScaled;
    if ((c.color.r & c.color.g & c.color.b) != 255) way |= SoftwarePictures::kTinted;
    if (c.color.a != 255) way |= SoftwarePictures::kFaded;
    if (copied) way |= SoftwarePictures::kCopied;
    if (flip == SDL_FLIP_NONE && stretchedIntoFrame(c, src, dst, way)) return;
    bool oneWay = false;
    SDL_Texture* texture = pictureFor(c, src, dst, way, flip != SDL_FLIP_NONE, oneWay);
    if (!texture) return;
    if (oneWay) {
        // A texture drawn one way only has that way's blending and is
        // untinted or unfaded for good where its way is.
        if (way & SoftwarePictures::kTinted) SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
        if (way & SoftwarePictures::kFaded) SDL_SetTextureAlphaMod(texture, c.color.a);
    } else {
        SDL_SetTextureScaleMode(texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(texture, c.color.a);
        // Opaque art at full opacity covers what is beneath: copied, not blended.
        SDL_SetTextureBlendMode(texture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, texture, &src, &dst);
    } else {
        SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

bool SdlRenderer::stretchedIntoFrame(const DrawCommand& c, const SDL_Rect& src, const SDL_Rect& dst, unsigned way)
{
    constexpr unsigned kOpaqueStretch = SoftwarePictures::kScaled | SoftwarePictures::kCopied;
    if (!stretchesItself() || way != kOpaqueStretch) return false;
    const Texture& texture = *c.texture;
    // All of it inside the clip and the frame: nothing to cut off by hand.
    const Rect& clip = clips_.empty() ? repaint_ : clips_.back();
    if (!clip.containsRect(Rect(static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                                static_cast<float>(dst.h)))) {
        return false;
    }
    SDL_Surface* frame = target_ ? target_ : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    if (!frame || dst.x < 0 || dst.y < 0 || dst.x + dst.w > frame->w || dst.y + dst.h > frame->h) return false;
    if (!scaledCopies_->firstUse(texture, src, dst.w, dst.h, way)) return false;
    // What is queued before it is drawn first.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    if (SDL_MUSTLOCK(frame) && SDL_LockSurface(frame) != 0) return false;
    auto* at = static_cast<std::uint8_t*>(frame->pixels) + static_cast<std::ptrdiff_t>(dst.y) * frame->pitch +
               static_cast<std::ptrdiff_t>(dst.x) * 4;
    const bool drawn =
        PixelStretch::nearest(texture.getPixels(), src, at, frame->pitch, dst.w, dst.h, frame->format->format);
    if (SDL_MUSTLOCK(frame)) SDL_UnlockSurface(frame);
    return drawn;
}

SDL_Texture* SdlRenderer::pictureFor(const DrawCommand& c, SDL_Rect& src, const SDL_Rect& dst, unsigned way,
                                     bool mirrored, bool& oneWay)
{
    oneWay = false;
    if (!pictures_) return textureFor(*c.texture);
    if (stretchesItself() && !mirrored && (way & SoftwarePictures::kScaled)) {
        // Stretched here, once for good or into the scratch when the kept
        // copies are full, then drawn unscaled.
        SDL_Texture* stretched = scaledCopies_->get(*c.texture, src, dst.w, dst.h, way);
        oneWay = stretched != nullptr;
        if (!stretched) stretched = scratch_->stretch(*c.texture, src, dst.w, dst.h, way);
        src = {0, 0, dst.w, dst.h};
        return stretched;
    }
    SDL_Texture* picture = pictures_->get(*c.texture, src, way);
    // SDL scales a mirrored or smoothly scaled one: its filtering is set.
    oneWay = !mirrored && !(way & SoftwarePictures::kScaled);
    src = {0, 0, src.w, src.h};
    return picture;
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture)
{
    if (auto* copy = static_cast<SdlTextureCopy*>(texture.rendererCopy(this))) return copy->get();
    if (texture.hasRendererCopy(this)) return nullptr; // failed before, logged then
    const RgbaImage& pixels = texture.getPixels();
    SDL_Texture* made = nullptr;
    if (takesRgba_) {
        // The pixels as they are: no conversion on the way (a sheet is
        // megabytes, and the first screen waits for it).
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                 pixels.height);
        if (made && SDL_UpdateTexture(made, nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
    } else {
        // A surface over the pixels (no copy) lets SDL pick the texture
        // format its renderer draws fastest.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.pixels.data()),
                                                               pixels.width, pixels.height, 32, pixels.width * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        made = view ? SDL_CreateTextureFromSurface(renderer_, view) : nullptr;
        if (view) SDL_FreeSurface(view);
    }
    if (!made) {
        ENGINE_LOG_ERROR("Texture: the renderer cannot take \"%s\" (%d x %d): %s", texture.getName().c_str(),
                         pixels.width, pixels.height, SDL_GetError());
        texture.setRendererCopy(this, nullptr);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    texture.setRendererCopy(this, std::make_unique<SdlTextureCopy>(made));
    return made;
}

void SdlRenderer::drawSolidRect(const DrawCommand& c)
{
    if (clippedAway_ || c.color.a == 0) return;
    const SDL_Rect r = toSdl(toPixels(c.target));
    if (r.w <= 0 || r.h <= 0 || !showsInClip(r)) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRect(renderer_, &r);
}

std::size_t SdlRenderer::getScaledCopyCount() const { return scaledCopies_ ? scaledCopies_->size() : 0; }

bool SdlRenderer::showsInClip(const SDL_Rect& r) const
{
    const Rect& clip = clips_.empty() ? repaint_ : clips_.back();
    return static_cast<float>(r.x) < clip.maxX() && static_cast<float>(r.x + r.w) > clip.minX() &&
           static_cast<float>(r.y) < clip.maxY() && static_cast<float>(r.y + r.h) > clip.minY();
}

void SdlRenderer::pushClip(const Rect& pointsRect)
{
    const Rect outer = clips_.empty() ? repaint_ : clips_.back();
    clips_.push_back(toPixels(pointsRect).intersection(outer));
    applyClip();
}

void SdlRenderer::popClip()
{
    if (clips_.empty()) return; // an unbalanced pop changes nothing
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip()
{
    if (clips_.empty() && !partial_ && box_.fillsOutput()) {
        clippedAway_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // What the frame repaints (the frame itself when there are bars) is the
    // outermost clip.
    const SDL_Rect r = toSdl(clips_.empty() ? repaint_ : clips_.back());
    // SDL reads an empty clip rectangle as "no clipping"; skip drawing instead.
    clippedAway_ = r.w <= 0 || r.h <= 0;
    if (!clippedAway_) SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderer::readPixels(RgbaImage& out)
{
    settleClear(nullptr);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        ENGINE_LOG_ERROR("Renderer: no frame to read: %s", SDL_GetError());
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) {
        ENGINE_LOG_ERROR("Renderer: cannot read the frame back: %s", SDL_GetError());
        out = RgbaImage{};
        return false;
    }
    return true;
}

} // namespace engine
