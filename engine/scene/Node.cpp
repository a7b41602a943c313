/*
 * Implements the scene tree: each node retains its children, keeps them sorted by z order and
 * points back at its parent without retaining it. Life-cycle calls start at a node and walk down
 * through its children, while displayed colour and world transforms are worked out on demand by
 * walking up the parents. Setters return early when nothing changes; otherwise they ask for a
 * redraw and, where geometry is affected, invalidate bounds. Actions and scheduled callbacks are
 * kept by the director's services, with the node as their target.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/actions/Action.h"

namespace engine {

Node* Node::create()
{
    auto* node = new Node();
    return autoreleased(node, node->init());
}

Node::Node() = default;

Node::~Node()
{
    // Children were retained by addChild; they lose their parent first so
    // that none points back at a dead node.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Repeats the step from cleanup, for a node that dies without cleanup having been called.
    detachFromServices(this);
}

bool Node::init() { return true; }

// --- place and size -------------------------------------------------------

void Node::setPosition(Vec2 position)
{
    if (position == position_) return;
    position_ = position;
    setNeedsRedraw();
    // Moving a node changes the place it takes up in its parent, not its own extent, so
    // invalidation starts at the parent. setContentSize changes the extent itself and starts at
    // this node.
    invalidateParentBounds();
}

void Node::setAnchorPoint(Vec2 anchor)
{
    if (anchor == anchor_) return;
    anchor_ = anchor;
    setNeedsRedraw();
    invalidateParentBounds();
}

Vec2 Node::getAnchorPointInPoints() const
{
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 200 by 100 node gives (100,
    // 50).
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(Size size)
{
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsRedraw();
    invalidateBounds();
}

void Node::setScale(float scale)
{
    // Both axes must match before returning: with scales 2 and 1, setScale(2) still has to change
    // Y.
    if (scaleX_ == scale && scaleY_ == scale) return;
    scaleX_ = scaleY_ = scale;
    setNeedsRedraw();
    invalidateParentBounds();
}

void Node::setScaleX(float scaleX)
{
    if (scaleX_ == scaleX) return;
    scaleX_ = scaleX;
    setNeedsRedraw();
    invalidateParentBounds();
}

void Node::setScaleY(float scaleY)
{
    if (scaleY_ == scaleY) return;
    scaleY_ = scaleY;
    setNeedsRedraw();
    invalidateParentBounds();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignoreAnchor_ == ignore) return;
    ignoreAnchor_ = ignore;
    setNeedsRedraw();
    invalidateParentBounds();
}

// --- look -------------------------------------------------------------------

void Node::setVisible(bool visible)
{
    if (visible_ == visible) return;
    visible_ = visible;
    setNeedsRedraw();
    invalidateParentBounds();
}

void Node::setOpacity(std::uint8_t opacity)
{
    if (opacity_ == opacity) return;
    opacity_ = opacity;
    // Opacity alters no geometry, so the bounds stay valid.
    setNeedsRedraw();
}

namespace {
// Multiplies two values on a 0 to 255 scale, where 255 leaves the other unchanged. Adding 127
// rounds to nearest: 100 and 10 give (1000 + 127) / 255 = 4, where plain division would give 3.
// Widening to unsigned keeps the product from overflowing 8 bits.
std::uint8_t mul8(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}
} // namespace

Color4B Node::cascade(Color4B own, Color4B parent, bool opacity, bool color)
{
    if (opacity) own.a = mul8(own.a, parent.a);
    // Rebuilds the whole colour, so it passes on own.a, which the line above may already have
    // scaled.
    if (color) own = {mul8(own.r, parent.r), mul8(own.g, parent.g), mul8(own.b, parent.b), own.a};
    return own;
}

Color4B Node::getDisplayedColor4B() const
{
    const Color4B own{color_.r, color_.g, color_.b, opacity_};
    if (!parent_) return own;
    // The parent's flags, not this node's, decide what is inherited. The recursion climbs to the
    // root, so the parent's value already includes its own ancestors. With opacity 128 under a
    // parent displayed at 128, the result is 64 if the parent cascades opacity and 128 if it does
    // not. Nothing is cached, so the cost grows with depth.
    return cascade(own, parent_->getDisplayedColor4B(), parent_->cascadeOpacity_, parent_->cascadeColor_);
}

std::uint8_t Node::getDisplayedOpacity() const { return getDisplayedColor4B().a; }

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    setNeedsRedraw();
}

void Node::setColor(Color3B color)
{
    if (color_ == color) return;
    color_ = color;
    setNeedsRedraw();
}

Color3B Node::getDisplayedColor() const { return getDisplayedColor4B().rgb(); }

void Node::setCascadeColorEnabled(bool enabled)
{
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    setNeedsRedraw();
}

void Node::setClippingToBounds(bool clip)
{
    if (clipToBounds_ == clip) return;
    clipToBounds_ = clip;
    setNeedsRedraw();
    invalidateBounds();
}

// --- children ----------------------------------------------------------------

void Node::setLocalZOrder(int z)
{
    if (zOrder_ == z) return;
    if (!parent_) {
        // Without a parent there is no list to reorder; the stored value is used when addChild is
        // called without a z order.
        zOrder_ = z;
        return;
    }
    // Re-insert so that the child goes behind every sibling of equal z that
    // is already there, like a child newly added with that z.
    Node* parent = parent_;
    auto& siblings = parent->children_;
    // The list only changes order here: the parent keeps its reference, and no enter or exit
    // handler runs.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent->insertChild(this, z);
    setNeedsRedraw();
}

// Relies on children_ being sorted by z and keeps it so; with z orders 0, 0, 5 a new 0 goes in at
// index 2. It neither retains the child nor sets its parent, which is left to the caller.
void Node::insertChild(Node* child, int zOrder)
{
    child->zOrder_ = zOrder;
    // After every child of lower or equal z: ties keep insertion order.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

// The shorter overloads keep the z order and tag the child already has. A null child gets
// placeholder values, so that the refusal and its log stay in the full overload.
void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        ENGINE_LOG_ERROR("Node::addChild: null child refused (parent tag %d)", tag_);
        return;
    }
    // A node has one parent at a time, so it must be removed from the old one first. The second
    // test catches a root node being added to itself, which the parent test would let through.
    if (child->parent_ || child == this) {
        ENGINE_LOG_ERROR("Node::addChild: node (tag %d) already has a parent; refused", child->tag_);
        return;
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    setNeedsRedraw();
    invalidateBounds();
    // A child added to a running node has missed the calls that walked the tree, so it gets them
    // here. If the transition is still going on, the finish call reaches it later through the
    // parent's own walk.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only; when several share a tag, the first in z order is returned.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Takes out one child, whose position in children_ must be index. The child exits and cleans up
// while still attached, so its handlers can reach the parent. The release comes last because it
// may destroy the child.
void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    setNeedsRedraw();
    invalidateBounds();
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // A node that is not a direct child is ignored without a log.
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) {
        ENGINE_LOG_WARN("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup)
{
    // From the back so that indices stay valid while exit handlers run.
    while (!children_.empty()) {
        detachChild(children_.back(), children_.size() - 1, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent's release may destroy this node, so a caller without its own reference must not
    // use it afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

// --- geometry -----------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const
{
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    // The node's origin then sits at the position when the scale is 1, but scaling still happens
    // about the anchor. With position 100, width 50, anchor 0.5 and scale 2, the shift is 125 - 50
    // = 75.
    if (ignoreAnchor_) pos += anchor;
    // Scale about the anchor, then put the anchor at the position.
    return {scaleX_, 0.f, 0.f, scaleY_, pos.x - anchor.x * scaleX_, pos.y - anchor.y * scaleY_};
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied in on the left, so a point goes through this node's transform
    // first and the root's last. Swapping the factors would apply scales and offsets in the wrong
    // order.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const
{
    // The result is in the parent's space and covers this node's content size, not its children.
    return nodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

// --- actions --------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        ENGINE_LOG_ERROR("Node::runAction: null action refused (node tag %d)", tag_);
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions()
{
    // Calls that stop or query work use peekInstance and do nothing when there is no director, so
    // they can run during teardown. Calls that start work use getInstance.
    if (auto* d = Director::peekInstance()) d->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (auto* d = Director::peekInstance()) d->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const
{
    for (Action* a : actions_) {
        // A stopped action can still be in actions_, so it is skipped here and in the count below.
        if (a->getTag() == tag && !a->isStopped()) return a;
    }
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const
{
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const Action* a) { return !a->isStopped(); }));
}

// --- scheduled callbacks ----------------------------------------------------------

void Node::schedule(ScheduleCallback callback, const std::string& key) { schedule(std::move(callback), 0.f, key); }

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, interval);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, key, 0.0, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    if (auto* d = Director::peekInstance()) d->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    auto* d = Director::peekInstance();
    // Without a director nothing counts as scheduled.
    return d && d->getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate()
{
    if (auto* d = Director::peekInstance()) d->getScheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks()
{
    if (auto* d = Director::peekInstance()) d->getScheduler()->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// --- pause and life cycle -------------------------------------------------------------

void Node::pause() { paused_ = true; }

// Pausing and resuming set the flag on this node alone; children are not visited.
void Node::resume() { paused_ = false; }

void Node::onEnter()
{
    // Set before the children are entered, so their handlers already find this parent running.
    // transitionFinished_ stays false until onEnterTransitionDidFinish.
    running_ = true;
    transitionFinished_ = false;
    // Index loop: a handler may add children while we walk.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    // Passes the notice down and changes no state; running_ stays true until onExit.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit()
{
    // Children exit first, while this node still counts as running, the reverse of onEnter.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
    running_ = false;
    transitionFinished_ = false;
}

void Node::cleanup()
{
    // Detaches this node and then its whole subtree from the services. The tree itself stays as it
    // is: no child is removed or released.
    detachFromServices(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

void Node::setNeedsRedraw()
{
    // Property setters may run when no director exists; the request is then dropped.
    if (auto* d = Director::peekInstance()) d->setSceneChanged();
}

} // namespace engine
