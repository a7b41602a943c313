#pragma once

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
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels,
                               const std::string& name = "");

    // Whether `rect` is non-empty and lies wholly inside `texture`.
    static bool fitsTexture(const Texture& texture, const Rect& rect);

    Texture* getTexture() const { return texture_; }
    const Rect& getRectInPixels() const { return rect_; }
    Size getSizeInPixels() const { return rect_.size; }
    const std::string& getName() const { return name_; }

    // Public for autoreleased(); owners drop their reference with release().
    ~SpriteFrame() override;

protected:
    SpriteFrame() = default;

private:
    bool init(Texture* texture, const Rect& rect, const std::string& name);

    Texture* texture_ = nullptr;
    Rect rect_;
    std::string name_;
};

} // namespace engine
