#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A picture from a named frame of the frame cache. Its content size in points
// is the frame's size in pixels divided by the content scale factor; its
// colour tints (multiplies) the picture. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~Sprite() override;
    // Null (logged, naming the frame) when the cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite with no picture, of the given size (draws nothing).
    static Sprite* create();

    bool initWithSpriteFrame(SpriteFrame* frame);
    bool init() override;
    const char* className() const override { return "Sprite"; }

    // Swaps the picture; the content size follows the new frame. A null
    // frame is refused with a log line.
    void setSpriteFrame(SpriteFrame* frame);
    // Looks the frame up in the cache; an unknown name is logged and the
    // current picture kept.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The cache name of the current frame ("" when it has none).
    const std::string& getSpriteFrameName() const;

    void draw(RenderContext& context, const NodeRenderState& state) override;
    Rect getDrawnRect() const override { return Rect(Vec2(), getContentSize()); }
    void describe(JsonWriter& json) const override;

protected:
    Sprite() = default;

private:
    SpriteFrame* frame_ = nullptr; // retained
};

} // namespace engine
