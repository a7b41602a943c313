#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture;

// A named rectangle of a texture: one picture of a sprite sheet. The frame
// holds a reference to its texture. The rectangle is in texture pixels with
// its origin at the picture's top-left and y growing downward.
class SpriteFrame : public Ref {
public:
    // Null (logged, naming the frame) when `texture` is null or the rectangle
    // is empty or does not lie wholly inside the texture.
    // Whether the picture is fully opaque is found from its pixels.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels,
                               const std::string& name = "");
    // The same, told whether the picture is fully opaque (a sprite sheet
    // records it), so its pixels need not be read.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, const std::string& name, bool opaque);

    // Whether `rect` is non-empty and lies wholly inside `texture`.
    static bool fitsTexture(const Texture& texture, const Rect& rect);

    Texture* getTexture() const { return texture_; }
    const Rect& getRectInPixels() const { return rect_; }
    Size getSizeInPixels() const { return rect_.size; }
    const std::string& getName() const { return name_; }
    // Every pixel of the picture has alpha 255: drawn at full opacity it
    // covers what lies beneath and needs no blending.
    bool isOpaque() const { return opaque_; }

    // Public for autoreleased(); owners drop their reference with release().
    ~SpriteFrame() override;

protected:
    SpriteFrame() = default;

private:
    bool init(Texture* texture, const Rect& rect, const std::string& name, std::optional<bool> opaque);

    Texture* texture_ = nullptr;
    Rect rect_;
    std::string name_;
    bool opaque_ = false;
};

} // namespace engine
