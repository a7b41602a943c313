#include "engine/scene/Layer.h"

#include "engine/input/SingleTouchListener.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    auto* layer = new Layer();
    return autoreleased(layer, layer->init());
}

bool Layer::init()
{
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    // A layer draws nothing of its own, so its opacity can only mean that of
    // what it holds: a window fading out fades its backdrop and pictures.
    setCascadeOpacityEnabled(true);
    return true;
}

Layer::~Layer() { setTouchEnabled(false); }

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        unregisterTouchListener();
        touchListener_->release();
        touchListener_ = nullptr;
        return;
    }
    touchListener_ = SingleTouchListener::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallowTouches_);
    // Virtual calls: a subclass's handlers are the ones served.
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    if (isRunning()) registerTouchListener();
}

void Layer::setSwallowTouches(bool swallow)
{
    swallowTouches_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::onEnter()
{
    Node::onEnter();
    registerTouchListener();
}

void Layer::onExit()
{
    unregisterTouchListener();
    Node::onExit();
}

void Layer::registerTouchListener()
{
    // Cleanup may have dropped the registration; entering again restores it.
    if (touchListener_ && !touchListener_->isRegistered()) {
        Director::getInstance()->getTouchDispatcher()->addListener(touchListener_, this);
    }
}

void Layer::unregisterTouchListener()
{
    if (!touchListener_ || !touchListener_->isRegistered()) return;
    if (Director* director = Director::peekInstance()) director->getTouchDispatcher()->removeListener(touchListener_);
}

} // namespace engine
