/*
 * Keeps a separate SDL texture for each rectangle of a source texture and each way of drawing it,
 * so a repeated draw finds its picture ready-made. A request looks the key up; on a miss it frees
 * the least recently used pictures until the new one fits the pixel budget, then copies the pixels
 * into a new texture. The running pixel total must match the table, so entries leave it through
 * one routine that adjusts both. When a source texture goes away, a listener drops the pictures
 * taken from it.
 */
#include "engine/render/SoftwarePictures.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/render/PixelStretch.h"
#include "engine/resources/Texture.h"

namespace engine {

namespace {

// Pictures of a few screens and their ways; the table grows if need be.
constexpr std::size_t kExpectedPictures = 512;

std::size_t area(const SDL_Rect& r)
{
    return r.w > 0 && r.h > 0 ? static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) : 0;
}

} // namespace

Uint32 SoftwarePictures::pictureFormat(Uint32 frame)
{
    // A frame format with alpha serves as it is. One without it gets an alpha format, as blended
    // pictures need the channel: BGR888 keeps its channel order as ABGR8888.
    if (SDL_ISPIXELFORMAT_ALPHA(frame)) return frame;
    if (frame == SDL_PIXELFORMAT_BGR888) return SDL_PIXELFORMAT_ABGR8888;
    return SDL_PIXELFORMAT_ARGB8888;
}

std::size_t SoftwarePictures::KeyHash::operator()(const Key& k) const
{
    std::uint64_t h = k.serial * 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t v : {static_cast<std::uint64_t>(k.x), static_cast<std::uint64_t>(k.y),
                                  static_cast<std::uint64_t>(k.w), static_cast<std::uint64_t>(k.h),
                                  static_cast<std::uint64_t>(k.way)}) {
        h = (h ^ v) * 0x100000001B3ull;
    }
    // Multiplying carries differences only towards the high bits, so these are folded back into
    // the low ones.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

SoftwarePictures::SoftwarePictures(SDL_Renderer* renderer, Uint32 frameFormat, std::size_t pixelBudget)
    : renderer_(renderer), format_(pictureFormat(frameFormat)), budget_(pixelBudget)
{
    pictures_.reserve(kExpectedPictures);
    Texture::addGoneListener(&SoftwarePictures::textureGone, this);
}

SoftwarePictures::~SoftwarePictures()
{
    // Unregistered with the same pointer the constructor passed. The SDL renderer must still exist
    // here, since destroying it frees its textures too.
    Texture::removeGoneListener(this);
    for (auto& [key, picture] : pictures_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    }
}

SoftwarePictures::Pictures::iterator SoftwarePictures::drop(Pictures::iterator it)
{
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    // The key is read before the erase invalidates it. Failed pictures were counted as well, so
    // they are subtracted alike.
    pixels_ -= area({it->first.x, it->first.y, it->first.w, it->first.h});
    return pictures_.erase(it);
}

void SoftwarePictures::textureGone(std::uint64_t serial, void* self)
{
    auto* pictures = static_cast<SoftwarePictures*>(self);
    for (auto it = pictures->pictures_.begin(); it != pictures->pictures_.end();)
        it = it->first.serial == serial ? pictures->drop(it) : std::next(it);
}

// Rare: the budget holds the pictures of several screens.
void SoftwarePictures::makeRoom(std::size_t pixels)
{
    // With a budget of 100 pixels and 90 held, a request for 20 drops the oldest pictures until at
    // most 80 remain. A picture larger than the whole budget empties the table and is still
    // admitted.
    while (!pictures_.empty() && pixels_ + pixels > budget_) {
        drop(std::min_element(pictures_.begin(), pictures_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        }));
    }
}

SDL_Texture* SoftwarePictures::get(const Texture& texture, const SDL_Rect& source, unsigned way)
{
    ++uses_;
    const Key key{texture.getSerial(), source.x, source.y, source.w, source.h, way};
    if (const auto found = pictures_.find(key); found != pictures_.end()) {
        found->second.lastUse = uses_;
        return found->second.texture;
    }
    makeRoom(area(source));
    Picture picture{make(texture, source, way), uses_};
    if (!picture.texture) {
        ENGINE_LOG_ERROR("Renderer: cannot take the picture (%d, %d, %d x %d) of \"%s\": %s", source.x, source.y,
                         source.w, source.h, texture.getName().c_str(), SDL_GetError());
    }
    // A failure is stored as null, so later requests return null without retrying or logging again
    // until the entry is dropped.
    pictures_.emplace(key, picture);
    pixels_ += area(source);
    return picture.texture;
}

SDL_Texture* SoftwarePictures::make(const Texture& texture, const SDL_Rect& source, unsigned way) const
{
    const RgbaImage& from = texture.getPixels();
    if (source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 || source.x + source.w > from.width ||
        source.y + source.h > from.height) {
        // Set so that the log line in get() has a reason to print.
        SDL_SetError("the rectangle is not inside the texture");
        return nullptr;
    }
    // Streaming access, because SDL locks no other kind of texture.
    SDL_Texture* picture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, source.w, source.h);
    if (!picture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(picture);
        return nullptr;
    }
    // Copied unscaled: a stretch at one to one.
    const bool converted = PixelStretch::nearest(from, source, pixels, pitch, source.w, source.h, format_);
    SDL_UnlockTexture(picture);
    if (!converted) {
        SDL_DestroyTexture(picture);
        return nullptr;
    }
    // Drawn in its way only: an opaque one copied, the others blended.
    SDL_SetTextureBlendMode(picture, (way & kCopied) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return picture;
}

} // namespace engine
