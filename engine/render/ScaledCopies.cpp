/*
 * Keeps stretched pictures as SDL textures, found by the source texture's serial, the source
 * rectangle, the output size and the way of drawing. Asking for one looks it up or else frees
 * room, stretches the pixels into a new texture and stores the result, even a failed one. A
 * counter stamps each use, and the lowest stamp goes first when the pixel total would pass the
 * budget. Copies belong to the SDL renderer given, so this object must be destroyed before it.
 */
#include "engine/render/ScaledCopies.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/PixelStretch.h"
#include "engine/render/SoftwarePictures.h"
#include "engine/resources/Texture.h"

namespace engine {

namespace {
constexpr std::size_t kExpectedCopies = 256;
// Only opaque stretched pictures are asked about, a handful a screen; the
// memory of them is bounded all the same.
constexpr std::size_t kExpectedSightings = 64;

std::size_t area(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
} // namespace

// Multiplying after each XOR makes a field's position count, so swapping width and height does not
// cancel out. The last shift folds high bits into the low ones.
std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const
{
    std::uint64_t h = k.serial * 0x9E3779B97F4A7C15ull;
    for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.way)})
        h = (h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))) * 0x100000001B3ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

ScaledCopies::ScaledCopies(SDL_Renderer* renderer, Uint32 frameFormat)
    : renderer_(renderer), frameFormat_(frameFormat), pictureFormat_(SoftwarePictures::pictureFormat(frameFormat))
{
    // Buckets for this many are made up front to avoid rehashing while drawing; it is no limit on
    // the number of copies.
    copies_.reserve(kExpectedCopies);
    sighted_.reserve(kExpectedSightings);
    // The listener is registered with this object's address, which must stay the same until the
    // destructor removes it.
    Texture::addGoneListener(&ScaledCopies::textureGone, this);
}

ScaledCopies::~ScaledCopies()
{
    Texture::removeGoneListener(this);
    clear();
}

void ScaledCopies::clear()
{
    for (auto& [key, copy] : copies_) {
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    }
    copies_.clear();
    sighted_.clear();
    pixels_ = 0;
}

void ScaledCopies::drop(std::unordered_map<Key, Copy, KeyHash>::iterator it)
{
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    // The size is read from the key, so this must come before the erase. A failed copy is
    // subtracted as well, since get() counted it.
    pixels_ -= area(it->first.width, it->first.height);
    copies_.erase(it);
}

void ScaledCopies::textureGone(std::uint64_t serial, void* self)
{
    auto* copies = static_cast<ScaledCopies*>(self);
    for (auto it = copies->copies_.begin(); it != copies->copies_.end();) {
        // Erasing invalidates only the erased entry's iterator, so the next one is taken before
        // the drop.
        auto next = std::next(it);
        if (it->first.serial == serial) copies->drop(it);
        it = next;
    }
}

void ScaledCopies::makeRoom(std::size_t pixels)
{
    // With 8,000,000 pixels held and 1,000,000 wanted, copies go until at most 7,388,608 of the
    // 8,388,608 remain in use. Each round scans all copies for the oldest.
    while (!copies_.empty() && pixels_ + pixels > kPixelBudget) {
        auto oldest = std::min_element(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        drop(oldest);
    }
}

bool ScaledCopies::firstUse(const Texture& texture, const SDL_Rect& source, int width, int height, unsigned way)
{
    const Key key{texture.getSerial(), source.x, source.y, source.w, source.h, width, height, way};
    if (copies_.contains(key)) return false;
    // A full set is forgotten whole, so a picture seen before may count as new once more; that
    // only delays its copy.
    if (sighted_.size() >= kExpectedSightings) sighted_.clear();
    return sighted_.insert(key).second;
}

SDL_Texture* ScaledCopies::get(const Texture& texture, const SDL_Rect& source, int width, int height, unsigned way)
{
    ++uses_;
    const Key key{texture.getSerial(), source.x, source.y, source.w, source.h, width, height, way};
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastUse = uses_;
        return it->second.texture;
    }
    const std::size_t pixels = area(width, height);
    // The limit is 4,194,304 pixels: 2560 x 1440 (3,686,400) is kept, 3840 x 2160 (8,294,400) is
    // not. No entry is stored for a refused size.
    if (pixels > kPixelBudget / 2) return nullptr; // would push out all the others
    // Room is made before the new copy exists, so old textures are freed first and the new one
    // cannot be the one dropped.
    makeRoom(pixels);
    Copy copy;
    copy.lastUse = uses_;
    copy.texture = make(texture, source, width, height, way);
    if (!copy.texture) {
        ENGINE_LOG_ERROR("Renderer: cannot scale \"%s\" once to %d x %d (%s); it is scaled at every draw",
                         texture.getName().c_str(), width, height, SDL_GetError());
    }
    // A null texture is stored too: later calls return it at once, without another try or log
    // line, until the entry is dropped. Its pixels still count, to match what drop() subtracts.
    copies_.emplace(key, copy);
    pixels_ += pixels;
    return copy.texture;
}

SDL_Texture* ScaledCopies::make(const Texture& texture, const SDL_Rect& source, int width, int height,
                                unsigned way) const
{
    // An opaque copy is copied into the frame: in the frame's own format it
    // goes row by row. A blended one needs its alpha.
    const bool copied = (way & SoftwarePictures::kCopied) != 0;
    const Uint32 format = copied ? frameFormat_ : pictureFormat_;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!copy) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool made = SDL_LockTexture(copy, nullptr, &pixels, &pitch) == 0;
    if (made) {
        made = PixelStretch::nearest(texture.getPixels(), source, pixels, pitch, width, height, format);
        SDL_UnlockTexture(copy);
    }
    // A texture that could not be locked or filled has undefined pixels, so it is destroyed and
    // never handed out.
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // Set once here because SdlRenderer::drawQuad does not set the blending of these copies; it
    // sets only their tint and fade, at each draw that needs them.
    SDL_SetTextureBlendMode(copy, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return copy;
}

} // namespace engine
