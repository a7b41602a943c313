/*
 * Holds decoded RGBA pixels, gives each texture a serial number and looks after the one renderer
 * copy it may carry. The file and pixel factories end in createWithImage(), which checks the size
 * and numbers the texture. Two process-wide lists sit beside the textures: the listeners told of a
 * serial when its texture is destroyed, and the textures that hold a copy, which forgetRenderer()
 * walks. Neither list is locked, so all this belongs on one thread.
 */
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/PngReader.h"
#include "engine/resources/ImagePrefetch.h"

namespace engine {

namespace {

// Textures that hold a renderer's copy, so that a renderer going away can
// make them let go of it. Never destroyed: textures held by static caches
// are released at exit after any ordinary static would be gone.
std::set<const Texture*>& texturesWithCopies()
{
    static auto* live = new std::set<const Texture*>();
    return *live;
}

struct GoneEntry {
    Texture::GoneListener listener;
    void* context;
};

// Never destroyed, for the same reason.
std::vector<GoneEntry>& goneListeners()
{
    static auto* listeners = new std::vector<GoneEntry>();
    return *listeners;
}

} // namespace

void Texture::addGoneListener(GoneListener listener, void* context)
{
    if (listener) goneListeners().push_back({listener, context});
}

void Texture::removeGoneListener(void* context)
{
    // Drops every listener registered with this context, whichever function it names; an owner
    // must call it before it dies, or the next texture destroyed calls into it.
    std::erase_if(goneListeners(), [context](const GoneEntry& e) { return e.context == context; });
}

Texture* Texture::createWithFile(const std::string& path)
{
    // Decoded ahead during the launch (the first screen's pictures).
    if (std::optional<RgbaImage> ready = ImagePrefetch::take(path)) return createWithImage(std::move(*ready), path);
    // Also the way for a second texture of a prefetched path, as take() hands each decoded picture
    // out once.
    std::optional<RgbaImage> read = PngReader::readFile(path); // says why when it cannot
    return read ? createWithImage(std::move(*read), path) : nullptr;
}

Texture* Texture::createWithPixels(const std::uint8_t* rgba, int width, int height, const std::string& name)
{
    if (!rgba || width <= 0 || height <= 0) {
        ENGINE_LOG_ERROR("Texture: no pixels or a bad size (%d x %d) for \"%s\"", width, height, name.c_str());
        return nullptr;
    }
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, too much for a 32-bit int. The
    // caller's buffer must hold that many bytes and is copied.
    image.pixels.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return createWithImage(std::move(image), name);
}

Texture* Texture::createWithImage(RgbaImage&& image, const std::string& name)
{
    // A negative side counts as 0, since casting it straight to size_t would give a huge number.
    const std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                                 static_cast<std::size_t>(image.height > 0 ? image.height : 0) * 4;
    if (image.empty() || image.pixels.size() != expected) {
        ENGINE_LOG_ERROR("Texture: no pixels or a bad size (%d x %d) for \"%s\"", image.width, image.height,
                         name.c_str());
        return nullptr;
    }
    static std::uint64_t lastSerial = 0;
    auto* texture = new Texture();
    texture->pixels_ = std::move(image);
    texture->name_ = name;
    // Serials start at 1 and are not reused, unlike addresses, so a cache keyed by serial cannot
    // take a new texture for a dead one.
    texture->serial_ = ++lastSerial;
    return autoreleased(texture, true);
}

Texture::~Texture()
{
    // Listeners get only the serial, and must not add or remove listeners here, as that would
    // upset this walk over the vector.
    for (const GoneEntry& e : goneListeners()) e.listener(serial_, e.context);
    releaseRendererCopy();
}

bool Texture::isOpaque(const Rect& region) const
{
    // Rounded outward so that partly covered pixels count: x from 1.5 to 3.2 tests columns 1, 2
    // and 3. The result is then cut to the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(region.minX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(region.minY())));
    const int x1 = std::min(pixels_.width, static_cast<int>(std::ceil(region.maxX())));
    const int y1 = std::min(pixels_.height, static_cast<int>(std::ceil(region.maxY())));
    // Nothing left to test is reported as not opaque, so an empty region is never taken to cover
    // what lies beneath.
    if (x1 <= x0 || y1 <= y0) return false;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = pixels_.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels_.width)) * 4;
        for (int x = x0; x < x1; ++x) {
            if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) return false;
        }
    }
    return true;
}

Texture::RendererCopy* Texture::rendererCopy(const void* renderer) const
{
    // A texture without a copy has a null owner, so a null renderer is ruled out before comparing.
    return renderer != nullptr && copyOwner_ == renderer ? copy_.get() : nullptr;
}

void Texture::setRendererCopy(const void* renderer, std::unique_ptr<RendererCopy> copy) const
{
    // The old copy goes first in any case, so passing a null renderer just drops it.
    releaseRendererCopy();
    if (!renderer) return;
    copyOwner_ = renderer;
    copy_ = std::move(copy);
    texturesWithCopies().insert(this);
}

void Texture::releaseRendererCopy() const
{
    copy_.reset();
    // An owner is set exactly while the texture is in the set, so the destructor leaves no
    // dangling pointer there.
    if (copyOwner_) texturesWithCopies().erase(this);
    copyOwner_ = nullptr;
}

void Texture::forgetRenderer(const void* renderer)
{
    std::set<const Texture*>& live = texturesWithCopies();
    for (auto it = live.begin(); it != live.end();) {
        const Texture* t = *it;
        if (t->copyOwner_ == renderer) {
            // Done by hand because releaseRendererCopy() would erase the set's element under this
            // iterator.
            t->copy_.reset();
            t->copyOwner_ = nullptr;
            it = live.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
