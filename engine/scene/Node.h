#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/RenderContext.h"

namespace engine {

class Action;
class JsonWriter;
class Texture;

// Tag of a node that was given none.
inline constexpr int kInvalidTag = -1;

// Callback type of scheduled functions; the argument is the time in seconds
// since the callback last ran (its interval for timed callbacks).
using ScheduleCallback = std::function<void(float)>;

// One element of the scene graph. A node has a place in its parent (position,
// anchor, scale), a size, a look (visible, opacity, colour) and children drawn
// in z order (ties in the order they were added). The tree owns its children:
// addChild retains, removal releases. Creators keep plain pointers.
//
// Running: a node is running while it is part of the running scene (between
// onEnter and onExit). Its actions and scheduled callbacks advance only while
// it is running and not paused.
class Node : public Ref {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~Node() override;
    static Node* create();
    virtual bool init();

    // --- place and size ---------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) bottom-left … (1, 1) top-right of the content; default (0, 0).
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale (the usual reading when both are the same).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // When on, the position places the node's bottom-left corner instead of
    // its anchor point (scaling still happens about the anchor).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // --- look ----------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // The opacity as drawn: own opacity times the parents' when they cascade.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Children drawn outside this node's box are cut off (scroll views).
    void setClippingToBounds(bool clip);
    bool isClippingToBounds() const { return clipToBounds_; }

    // --- identity and order -------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }

    // --- children -----------------------------------------------------------
    // Adding a node that already has a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);

    // First child with this tag, in drawing order; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order (z order, ties in insertion order).
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // With cleanup the child's actions and scheduled callbacks are stopped
    // and its touch listeners removed, throughout its subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // --- geometry between spaces ------------------------------------------------
    // Maps this node's space to its parent's.
    AffineTransform nodeToParentTransform() const;
    // Maps this node's space to window points (scene space).
    AffineTransform nodeToWorldTransform() const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions --------------------------------------------------------------
    // Retains the action and starts it on this node; returns it. A null
    // action is refused with a log line.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduled callbacks ------------------------------------------------
    // `key` names the callback for unschedule(); scheduling the same key again
    // replaces its interval. An interval of 0 runs it every frame.
    void schedule(ScheduleCallback callback, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // --- pause ------------------------------------------------------------------
    // Pauses this node's actions, scheduled callbacks and touch listeners (not
    // its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }
    bool isRunning() const { return running_; }
    // Running and not paused: what the action manager and scheduler check.
    bool isActive() const { return running_ && !paused_; }

    // --- life-cycle callbacks (call the base version when overriding) ------------
    // Entered the running scene: children after the node itself.
    virtual void onEnter();
    // The scene change that brought this node on screen is complete; also
    // called right after onEnter when a node is added to a running scene.
    virtual void onEnterTransitionDidFinish();
    // The scene holding this node starts to leave the screen.
    virtual void onExitTransitionDidStart();
    // Leaves the running scene: children first, then the node itself.
    virtual void onExit();
    // Stops actions, scheduled callbacks and touch listeners of the subtree.
    virtual void cleanup();

    // --- drawing ----------------------------------------------------------------
    // Walks the subtree and fills the draw list; invisible nodes and their
    // subtrees are skipped, as are fully transparent nodes (and their
    // subtrees when opacity cascades).
    virtual void visit(RenderContext& context, const ParentRenderState& parent);
    // Adds this node's own commands; the base node draws nothing.
    virtual void draw(RenderContext& context, const NodeRenderState& state);
    // The rectangle (own space) that draw() covers; empty for a node that
    // draws nothing itself. The walk skips a subtree whose drawing lies
    // wholly off the window or outside its clips by these rectangles, so a
    // class that overrides draw() overrides this too.
    virtual Rect getDrawnRect() const { return Rect(); }

    // --- scene dump ---------------------------------------------------------------
    // Writes this node's own fields into the open JSON object; subclasses add
    // theirs after calling the base. Children are written by the dump.
    virtual void describe(JsonWriter& json) const;
    // The class name written in the dump.
    virtual const char* className() const { return "Node"; }

    // Anything that changes what is on screen calls this, so that the next
    // frame is drawn (a still scene is not redrawn).
    static void setNeedsRedraw();

protected:
    Node();

    // Helper for subclasses: one textured quad covering `local` (node space);
    // `opaque` when every pixel of `source` has alpha 255. Skipped when it
    // would not show (off the window or clipped away).
    static void addQuad(RenderContext& context, const NodeRenderState& state, const Texture* texture,
                        const Rect& source, const Rect& local, bool opaque = false);
    // What draw() covers changed while the content size stayed (text laid
    // out again): the subtree bounds above are worked out anew.
    void drawnRectChanged() { invalidateBounds(); }

private:
    friend class ActionManager;

    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    // The box (own space) around all that this node and its visible
    // descendants draw, cut by its own clip; empty when they draw nothing.
    // Worked out when asked and kept until something in the subtree moves,
    // resizes, appears or goes (invalidateBounds).
    const Rect& subtreeBounds();
    // Whether anything of the subtree, placed by `toWindow`, can show.
    bool subtreeShows(const RenderContext& context, const AffineTransform& toWindow);
    // Forgets the kept bounds of this node and of its ancestors. A node
    // whose bounds are unknown has unknown bounds above it too (unless it is
    // hidden, and then its parent's leave it out), so the walk up stops there.
    void invalidateBounds();
    // The node's place in its parent or its visibility changed.
    void invalidateParentBounds()
    {
        if (parent_) parent_->invalidateBounds();
    }

    // The colour and opacity `own` as drawn under a parent drawn in `parent`:
    // each channel times the parent's (rounded, 255 = 1) where the parent
    // cascades it. The drawing walk and the displayed getters share it.
    static Color4B cascade(Color4B own, Color4B parent, bool opacity, bool color);
    // Own colour and opacity as drawn (getDisplayedColor and getDisplayedOpacity).
    Color4B getDisplayedColor4B() const;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool clipToBounds_ = false;

    int tag_ = kInvalidTag;
    std::string name_;
    int zOrder_ = 0;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Rect subtreeBounds_;
    bool boundsKnown_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = false;

    // This node's running actions (retained); stepped by the ActionManager.
    std::vector<Action*> actions_;
    bool inActionManager_ = false;
};

} // namespace engine
