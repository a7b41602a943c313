#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RgbaImage.h"

namespace engine {

// A picture in memory: RGBA pixels, 8 bits per channel, rows top to bottom,
// kept by the texture, so sizes and pixels are known with no renderer at
// all. A renderer makes its own copy (an SDL texture, a GL texture) on the
// first draw and hangs it on the texture (see RendererCopy).
class Texture : public Ref {
public:
    // What a renderer keeps for a texture it has drawn; freed with the
    // texture, or earlier when that renderer goes away.
    class RendererCopy {
    public:
        virtual ~RendererCopy() = default;
    };

    // Decodes an image file at a plain path (PNG, through stb_image).
    // Missing or undecodable: logged with the path, null.
    static Texture* createWithFile(const std::string& path);
    // Copies `width` x `height` RGBA pixels, rows top to bottom, 4 bytes each.
    // `name` labels the texture in log lines.
    static Texture* createWithPixels(const std::uint8_t* rgba, int width, int height,
                                     const std::string& name = "pixels");
    // Takes the pixels of `image` over (no copy).
    static Texture* createWithImage(RgbaImage&& image, const std::string& name);

    int getPixelWidth() const { return pixels_.width; }
    int getPixelHeight() const { return pixels_.height; }
    Size getPixelSize() const
    {
        return {static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)};
    }
    // The file path, or the label given at creation.
    const std::string& getName() const { return name_; }
    // One pixel, (0, 0) being the top-left; transparent black outside.
    Color4B pixelAt(int x, int y) const { return pixels_.at(x, y); }
    const RgbaImage& getPixels() const { return pixels_; }
    // Whether every pixel of `region` (texture pixels, rounded outward to
    // whole pixels and cut to the texture) has alpha 255. An empty region
    // is not opaque.
    bool isOpaque(const Rect& region) const;
    // A number no other texture of this run has had, so that what was drawn
    // with a texture is told apart from what a later one drew, even when the
    // later one lives at the same address.
    std::uint64_t getSerial() const { return serial_; }

    // The copy `renderer` made of this texture, or null when it has made
    // none (or made it for another renderer: one renderer at a time).
    RendererCopy* rendererCopy(const void* renderer) const;
    // Whether `renderer` has tried to make its copy, even if that failed
    // (so that a failure is logged once, not every frame).
    bool hasRendererCopy(const void* renderer) const { return copyOwner_ == renderer && renderer != nullptr; }
    // Keeps `copy` (may be null: the renderer could not make one) for `renderer`.
    void setRendererCopy(const void* renderer, std::unique_ptr<RendererCopy> copy) const;
    // Drops the renderer's copy; the next draw makes it again.
    void releaseRendererCopy() const;
    // Called by a renderer before it goes away: every texture drops the copy
    // it made for that renderer.
    static void forgetRenderer(const void* renderer);

    // Tells `listener(serial, context)` of every texture that goes from now
    // on (a renderer's copies of parts of it can go with it), until
    // removeGoneListener(context).
    using GoneListener = void (*)(std::uint64_t serial, void* context);
    static void addGoneListener(GoneListener listener, void* context);
    static void removeGoneListener(void* context);

    // Public for autoreleased(); owners drop their reference with release().
    ~Texture() override;

protected:
    Texture() = default;

private:
    RgbaImage pixels_;
    std::string name_;
    std::uint64_t serial_ = 0;
    mutable const void* copyOwner_ = nullptr;
    mutable std::unique_ptr<RendererCopy> copy_;
};

} // namespace engine
