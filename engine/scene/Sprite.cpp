/*
 * Draws one picture from the frame cache as a node. Creation by name looks the frame up and hands
 * it to creation by frame, which ends in setSpriteFrame; that method holds the reference and
 * derives the content size. Drawing passes on the frame's pixel rectangle together with the
 * content size in points, so the two may differ in scale.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/resources/FrameCache.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"

namespace engine {

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = FrameCache::getInstance()->frameByName(frameName);
    if (!frame) {
        ENGINE_LOG_ERROR("Sprite: no frame \"%s\" in the frame cache", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::create()
{
    auto* sprite = new Sprite();
    return autoreleased(sprite, sprite->init());
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_LOG_ERROR("Sprite: null sprite frame refused");
        return false;
    }
    // Comes before the frame is stored: if it fails, frame_ is still null and the destructor
    // releases nothing.
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

Sprite::~Sprite()
{
    if (frame_) frame_->release();
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        ENGINE_LOG_ERROR("Sprite: null sprite frame refused (tag %d)", getTag());
        return;
    }
    // Setting the current frame again changes nothing, so the content size is not worked out
    // afresh.
    if (frame == frame_) return;
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    // A frame of 200 x 100 pixels at a scale factor of 2 gets a content size of 100 x 50 points.
    const float scale = Director::getInstance()->getContentScaleFactor();
    const Size px = frame->getSizeInPixels();
    setContentSize(Size(px.width / scale, px.height / scale));
    setNeedsRedraw();
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = FrameCache::getInstance()->frameByName(frameName);
    if (!frame) {
        ENGINE_LOG_ERROR("Sprite: no frame \"%s\" in the frame cache; picture kept", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

const std::string& Sprite::getSpriteFrameName() const
{
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    return frame_ ? frame_->getName() : none;
}

void Sprite::draw(RenderContext& context, const NodeRenderState& state)
{
    if (!frame_) return;
    addQuad(context, state, frame_->getTexture(), frame_->getRectInPixels(), Rect(Vec2(), getContentSize()),
            frame_->isOpaque());
}

void Sprite::describe(JsonWriter& json) const
{
    Node::describe(json);
    json.value("frame", getSpriteFrameName());
}

} // namespace engine
