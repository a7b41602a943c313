#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class Event;
class Touch;

enum class ScrollDirection { None, Horizontal, Vertical, Both };

// A window onto a larger content node. The view is `viewSize` big (its own
// content size, from its position up and right); the content node (the
// container) moves under it and is clipped to it. The content offset is the
// container's position; with bounce off it is clamped to [view - content, 0]
// on each axis.
//
// Touch handling is the layer's own listener (setTouchEnabled) that claims
// touches inside the view rectangle and drags the content along the scroll
// direction; it does not swallow unless asked. Subclasses may replace the
// four handlers wholesale, using the held-touch list, the dragging and moved
// flags and the remembered touch point below.
class ScrollView : public Layer {
public:
    // With a null container the view makes an empty one.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container = nullptr);
    bool init() override;
    const char* className() const override { return "ScrollView"; }

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // The view rectangle in window points (what touch-began tests against).
    Rect getViewRect() const;

    Node* getContainer() const { return container_; }
    // Replaces the container (the old one is removed).
    void setContainer(Node* container);

    // The size of the scrolled content (the container's content size). The
    // node's own content size stays the view size.
    void setContentSize(Size size) override;
    Size getContentSizeOfContainer() const;

    // Moves the container; clamped unless bounceable. `animated` slides there
    // over a short time instead of jumping.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }

    // Turning touches off also ends a drag in progress and lets go of the
    // touches held.
    void setTouchEnabled(bool enabled) override;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Touches held when the view leaves are let go (their releases will not
    // reach it).
    void onExit() override;

    ~ScrollView() override;

protected:
    ScrollView() = default;

    // Whether this view and all its parents are visible.
    bool isShownOnScreen() const;

    // The touches the view holds (retained while held), in arrival order.
    const std::vector<Touch*>& getHeldTouches() const { return heldTouches_; }
    bool isHolding(const Touch* touch) const;
    void holdTouch(Touch* touch);
    void releaseTouch(Touch* touch);
    void releaseAllTouches();

    void setDragging(bool dragging) { dragging_ = dragging; }
    void setTouchMoved(bool moved) { touchMoved_ = moved; }
    // The last touch point, in this view's own space.
    Vec2 getTouchPoint() const { return touchPoint_; }
    void setTouchPoint(Vec2 point) { touchPoint_ = point; }

    std::vector<Touch*> heldTouches_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchPoint_;

private:
    Vec2 clamp(Vec2 offset) const;
    void notifyScrolled();

    Size viewSize_;
    Node* container_ = nullptr; // child of the view
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;  // not owned
};

} // namespace engine
