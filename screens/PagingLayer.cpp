#include "screens/PagingLayer.h"

#include <vector>

#include "common/CommonFunction.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"
#include "screens/PagingDelegate.h"
#include "screens/SelectMenu.h"

namespace {

// A drag longer than this (points, not scaled) turns the page.
constexpr float kSwipeDistance = 50.f;
// The overshoot in reference points, and the three steps of the slide.
constexpr float kOvershoot = 20.f;
constexpr double kSlideTime = 0.2;
constexpr double kSettleWait = 0.05;
constexpr double kSettleTime = 0.04;
constexpr int kNoTouch = -1;

} // namespace

PagingLayer* PagingLayer::createWithDelegate(PagingDelegate* aDelegate)
{
    auto* layer = new PagingLayer();
    return engine::autoreleased(layer, layer->initWithDelegate(aDelegate));
}

bool PagingLayer::initWithDelegate(PagingDelegate* aDelegate)
{
    if (!Layer::init()) return false;
    delegate = aDelegate;
    page = 0;
    canSwipe = true;
    canPaging = true;
    minPage = 0;
    maxPage = 0;
    contentSize = engine::Director::getInstance()->getWinSize();
    // Not swallowing: the page menus above see the touch first and keep it
    // too, so a tap still reaches its button.
    setTouchEnabled(true);
    return true;
}

void PagingLayer::onEnter() { Layer::onEnter(); }

void PagingLayer::onEnterTransitionDidFinish() { Layer::onEnterTransitionDidFinish(); }

bool PagingLayer::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!canSwipe || touchId != kNoTouch) return false;
    // No hit test: a swipe may start anywhere on the window.
    touchId = touch->getId();
    touchStartPos = touch->getLocation();
    return true;
}

void PagingLayer::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!canSwipe || touch->getId() != touchId) return;
    const float dx = touch->getLocation().x - touchStartPos.x;
    if (dx > kSwipeDistance) {
        decreasePage();
        canSwipe = false;
    } else if (dx < -kSwipeDistance) {
        increasePage();
        canSwipe = false;
    }
}

void PagingLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    if (touch->getId() != touchId) return;
    touchId = kNoTouch;
    canSwipe = true;
}

void PagingLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    // A cancelled touch (a scene change, the app leaving) must not leave the
    // layer unable to swipe: it ends like a release.
    onTouchEnded(touch, event);
}

void PagingLayer::increasePage() { turnPage(+1); }

void PagingLayer::decreasePage() { turnPage(-1); }

void PagingLayer::turnPage(int direction)
{
    makeMenuDisable();
    if (!canPaging) return;
    if (direction > 0 ? page >= maxPage : page <= minPage) return;
    beforePaging();
    if (delegate) {
        if (direction > 0) delegate->beforeIncreasePage();
        else delegate->beforeDecreasePage();
    }
    page += direction;
    // Content slides against the turn: left for the next page.
    const float sign = direction > 0 ? -1.f : 1.f;
    const engine::Vec2 target = getPosition() + engine::Vec2(sign * contentSize.width, 0.f);
    const float overshoot = CommonFunction::getValueOnScale(kOvershoot);
    runAction(engine::Sequence::create({
        engine::MoveTo::create(kSlideTime, target + engine::Vec2(sign * overshoot, 0.f)),
        engine::Delay::create(kSettleWait),
        engine::MoveTo::create(kSettleTime, target),
        engine::Call::create([this] { finishPaging(); }),
    }));
}

void PagingLayer::goToPage(int aPage)
{
    if (aPage < minPage || aPage > maxPage) return;
    page = aPage;
    setPosition(-contentSize.width * static_cast<float>(aPage), 0.f);
}

void PagingLayer::beforePaging() { canPaging = false; }

void PagingLayer::finishPaging()
{
    canPaging = true;
    if (delegate) delegate->afterPaging();
}

void PagingLayer::makeMenuDisable()
{
    for (SelectMenu* menu : menus) menu->setIsMoving();
}

void PagingLayer::addMenu(SelectMenu* menu)
{
    if (menu) menus.push_back(menu);
}

void PagingLayer::removeChild(engine::Node* child, bool cleanup)
{
    if (auto* menu = dynamic_cast<SelectMenu*>(child)) std::erase(menus, menu);
    Layer::removeChild(child, cleanup);
}

void PagingLayer::removeAllChildren(bool cleanup)
{
    menus.clear();
    Layer::removeAllChildren(cleanup);
}

void PagingLayer::describe(engine::JsonWriter& json) const
{
    Layer::describe(json);
    json.value("page", page);
    json.value("paging", !canPaging);
}
