/*
 * Builds a frame from a texture and a rectangle, refusing bad input before anything is stored.
 * Both create() forms run init(), which checks the rectangle, takes a reference to the texture and
 * settles the opacity; the destructor gives that reference back.
 */
#include "engine/resources/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/resources/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, const std::string& name)
{
    auto* frame = new SpriteFrame();
    return autoreleased(frame, frame->init(texture, rectInPixels, name, std::nullopt));
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, const std::string& name, bool opaque)
{
    auto* frame = new SpriteFrame();
    return autoreleased(frame, frame->init(texture, rectInPixels, name, opaque));
}

bool SpriteFrame::fitsTexture(const Texture& texture, const Rect& r)
{
    // The far edges may touch the texture's: in one 64 wide, x 60 with width 4 fits, and x 61 does
    // not. A NaN fails these comparisons and is refused too.
    return r.size.width > 0.f && r.size.height > 0.f && r.minX() >= 0.f && r.minY() >= 0.f &&
           r.maxX() <= static_cast<float>(texture.getPixelWidth()) &&
           r.maxY() <= static_cast<float>(texture.getPixelHeight());
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, const std::string& name, std::optional<bool> opaque)
{
    if (!texture) {
        ENGINE_LOG_ERROR("SpriteFrame: frame \"%s\" has no texture", name.c_str());
        return false;
    }
    if (!fitsTexture(*texture, rect)) {
        ENGINE_LOG_ERROR("SpriteFrame: frame \"%s\" (%g, %g, %g x %g) does not lie inside \"%s\" (%d x %d)",
                         name.c_str(), rect.minX(), rect.minY(), rect.size.width, rect.size.height,
                         texture->getName().c_str(), texture->getPixelWidth(), texture->getPixelHeight());
        return false;
    }
    // Retained only after both checks, so a refused frame keeps a null texture_ and its destructor
    // releases nothing.
    texture->retain();
    texture_ = texture;
    rect_ = rect;
    name_ = name;
    // Without a given value the region's pixels are read, up to the first one that is not fully
    // opaque.
    opaque_ = opaque ? *opaque : texture->isOpaque(rect);
    return true;
}

SpriteFrame::~SpriteFrame()
{
    if (texture_) texture_->release();
}

} // namespace engine
