/*
 * Scrolls by moving a container child under a fixed, clipped view. The touch handlers turn finger
 * steps into offsets along the chosen direction, and setContentOffset moves the container and
 * tells the delegate, for drags, resizes and outside callers alike. Touches accepted in
 * onTouchBegan are retained in a list until they end or are cancelled, or until the view leaves,
 * is switched off or is destroyed. That list and the dragging and moved flags together decide
 * which moves count.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"

namespace engine {

namespace {
constexpr int kScrollActionTag = 0x5C011;
constexpr double kAnimatedScrollSeconds = 0.15;
} // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container)
{
    auto* view = new ScrollView();
    return autoreleased(view, view->initWithViewSize(viewSize, container));
}

bool ScrollView::init() { return initWithViewSize(Director::getInstance()->getWinSize()); }

bool ScrollView::initWithViewSize(Size viewSize, Node* container)
{
    if (!Layer::init()) return false;
    // The container comes before the size, because setViewSize ends in setContentOffset, which
    // does nothing while there is no container.
    setContainer(container != nullptr ? container : Node::create());
    setViewSize(viewSize);
    setClippingToBounds(true);
    return true;
}

ScrollView::~ScrollView() { releaseAllTouches(); }

void ScrollView::setViewSize(Size size)
{
    viewSize_ = size;
    // Node's version is called by name, since this class's own setContentSize would resize the
    // container instead. Setting the offset again afterwards brings it into the new range when
    // bounce is off.
    Node::setContentSize(size);
    setContentOffset(getContentOffset());
}

Rect ScrollView::getViewRect() const
{
    return nodeToWorldTransform().apply(Rect(Vec2(), viewSize_));
}

void ScrollView::setContainer(Node* container)
{
    if (container == nullptr || container == container_) return;
    if (container_ != nullptr) removeChild(container_, true);
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0.f, 0.f});
    addChild(container_);
}

void ScrollView::setContentSize(Size size)
{
    // Layer's own set-up asks before there is a container; the view's size
    // is set through setViewSize.
    if (container_ == nullptr) return;
    container_->setContentSize(size);
    setContentOffset(getContentOffset());
}

Size ScrollView::getContentSizeOfContainer() const
{
    return container_ ? container_->getContentSize() : Size();
}

Vec2 ScrollView::minContainerOffset() const
{
    // The scaled content decides the lower end: a view 100 wide over content 300 wide gives -200,
    // and -50 when the container is scaled to 0.5.
    const Size content = getContentSizeOfContainer();
    const float sx = container_ ? container_->getScaleX() : 1.f;
    const float sy = container_ ? container_->getScaleY() : 1.f;
    return {viewSize_.width - content.width * sx, viewSize_.height - content.height * sy};
}

Vec2 ScrollView::maxContainerOffset() const { return {0.f, 0.f}; }

Vec2 ScrollView::clamp(Vec2 offset) const
{
    // std::clamp needs a lower bound that is not above the upper one. A view 100 high over content
    // 60 high gives lo.y = 40, which std::min brings down to 0, so 0 is the one offset left.
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // Content smaller than the view rests at the top of its range.
    return {std::clamp(offset.x, std::min(lo.x, hi.x), hi.x), std::clamp(offset.y, std::min(lo.y, hi.y), hi.y)};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (container_ == nullptr) return;
    if (!bounceable_) offset = clamp(offset);
    // A slide still running would go on moving the container away from the new offset, so it is
    // stopped by its tag before either path.
    container_->stopActionByTag(kScrollActionTag);
    if (!animated) {
        container_->setPosition(offset);
        notifyScrolled();
        return;
    }
    // The delegate hears of a slide once, after the move has finished, while a jump reports at
    // once.
    auto* slide = Sequence::create(
        {MoveTo::create(kAnimatedScrollSeconds, offset), Call::create([this] { notifyScrolled(); })});
    slide->setTag(kScrollActionTag);
    container_->runAction(slide);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

void ScrollView::notifyScrolled()
{
    if (delegate_ != nullptr) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    if (!enabled) {
        dragging_ = false;
        touchMoved_ = false;
        releaseAllTouches();
    }
    Layer::setTouchEnabled(enabled);
}

bool ScrollView::isShownOnScreen() const
{
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool ScrollView::isHolding(const Touch* touch) const
{
    return std::find(heldTouches_.begin(), heldTouches_.end(), touch) != heldTouches_.end();
}

void ScrollView::holdTouch(Touch* touch)
{
    // A touch is held at most once, so one release balances its retain.
    if (touch == nullptr || isHolding(touch)) return;
    touch->retain();
    heldTouches_.push_back(touch);
}

void ScrollView::releaseTouch(Touch* touch)
{
    auto it = std::find(heldTouches_.begin(), heldTouches_.end(), touch);
    if (it == heldTouches_.end()) return;
    heldTouches_.erase(it);
    touch->release();
}

void ScrollView::releaseAllTouches()
{
    for (Touch* t : heldTouches_) t->release();
    heldTouches_.clear();
}

void ScrollView::onExit()
{
    releaseAllTouches();
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

// --- the standard drag -------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!isShownOnScreen() || !isTouchEnabled()) return false;
    // Once a drag has moved, new fingers are refused until the held ones have lifted.
    if (heldTouches_.size() > 2 || touchMoved_ || !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    holdTouch(touch);
    if (heldTouches_.size() == 1) {
        touchPoint_ = convertToNodeSpace(touch->getLocation());
        touchMoved_ = false;
        dragging_ = true;
    } else if (heldTouches_.size() == 2) {
        dragging_ = false; // two fingers would zoom; this view does not
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!isShownOnScreen() || !isHolding(touch)) return;
    if (heldTouches_.size() != 1 || !dragging_) return;
    // The remembered point advances with each step, so the offset changes by the last step alone:
    // x going 10, 14, 19 moves the content by 4 and then by 5. The view's own space serves here
    // because it stays put while the container moves.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 moved = point - touchPoint_;
    touchPoint_ = point;
    touchMoved_ = true;
    switch (direction_) {
    case ScrollDirection::None: return;
    case ScrollDirection::Horizontal: moved.y = 0.f; break;
    case ScrollDirection::Vertical: moved.x = 0.f; break;
    case ScrollDirection::Both: break;
    }
    setContentOffset(getContentOffset() + moved);
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    releaseTouch(touch); // also when hidden meanwhile: a lifted finger is never kept
    // After a second finger has stopped the drag, lifting one of the two does not resume it. The
    // list must empty first, and the next touch then starts a new drag.
    if (heldTouches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

} // namespace engine
