#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

class PagingDelegate;
class SelectMenu;

// Pages one window wide laid side by side: the layer slides itself by one
// page width per turn, overshooting a little and settling back. A horizontal
// drag of more than 50 points turns one page, at the moment it crosses the
// threshold; arrow buttons of the owner call increasePage / decreasePage.
//
// Two gates: canSwipe (per touch: a touch turns at most one page) and
// canPaging (per animation: no turn while the 0.29 s slide runs). Every turn
// attempt, refused or not, marks the registered menus as moving, so the
// button a swipe started on is not activated on release.
class PagingLayer : public engine::Layer {
public:
    // `delegate` is not owned and may be null.
    static PagingLayer* createWithDelegate(PagingDelegate* delegate);
    bool initWithDelegate(PagingDelegate* delegate);
    const char* className() const override { return "PagingLayer"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    virtual int getMinPage() const { return minPage; }
    virtual void setMinPage(int first) { minPage = first; }
    virtual int getMaxPage() const { return maxPage; }
    virtual void setMaxPage(int last) { maxPage = last; }
    // The page size (its width is the distance of one turn); the layer's own,
    // apart from the node's content size.
    virtual engine::Size getcontentSize() const { return contentSize; }
    virtual void setcontentSize(engine::Size size) { contentSize = size; }

    // Swipe detection; every touch is claimed while canSwipe holds.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // One page forward (content slides left) / back (content slides right).
    void increasePage();
    void decreasePage();
    // Jumps to page `page` without animation; outside the bounds, nothing.
    void goToPage(int page);
    void beforePaging();
    void finishPaging();
    void makeMenuDisable();
    // Registers a page menu (the owner also adds it as a child).
    void addMenu(SelectMenu* menu);
    int getPage() const { return page; }
    bool getCanPaging() const { return canPaging; }

    // A page menu removed from the layer is forgotten with it.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void describe(engine::JsonWriter& json) const override;

protected:
    PagingLayer() = default;

private:
    // direction +1 turns forward, -1 back.
    void turnPage(int direction);

    PagingDelegate* delegate = nullptr;
    int page = 0;
    bool canSwipe = true;
    bool canPaging = true;
    engine::Vec2 touchStartPos;
    std::vector<SelectMenu*> menus;
    int minPage = 0;
    int maxPage = 0;
    engine::Size contentSize;
    // The finger the swipe is measured for; a second finger down meanwhile is
    // not claimed (it would move the start point under the first).
    int touchId = -1;
};
