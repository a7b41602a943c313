#include "engine/scene/Layer.h"

#include "engine/input/EventListener.h"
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

Layer::~Layer() { setTouchListener(nullptr); }

void Layer::setTouchListener(EventListener* listener)
{
    if (listener == touchListener_) return;
    if (listener) listener->retain();
    if (touchListener_) {
        Director* director = Director::peekInstance();
        if (director && touchListener_->isRegistered()) director->getTouchDispatcher()->removeListener(touchListener_);
        touchListener_->release();
    }
    touchListener_ = listener;
}

} // namespace engine
