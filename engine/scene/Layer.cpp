/*
 * Ties a node's time on stage to its touch and key listeners. Enabling input creates a listener
 * whose callbacks forward to the layer's virtual handlers; entering the scene registers it with
 * the director's dispatcher, and exiting removes it while keeping the object for the next entry.
 * The swallow settings live in the layer as well as in the listener, so they outlast switching
 * input off and on.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyListener.h"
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

Layer::~Layer()
{
    // The callbacks hold a bare pointer to this layer, so the listeners are taken out of the
    // dispatchers before it is gone. A virtual call in a destructor reaches Layer's own version,
    // not an override.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        // Unregistering reads touchListener_, so it comes before the release and the reset to
        // null.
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
    // Off stage nothing is registered yet; onEnter does it later.
    if (isRunning()) registerListeners();
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        unregisterKeyListener();
        keyListener_->release();
        keyListener_ = nullptr;
        return;
    }
    keyListener_ = KeyListener::create();
    keyListener_->retain();
    keyListener_->setSwallowKeys(swallowKeys_);
    keyListener_->onKeyPressed = [this](const KeyEvent& k) { return onKeyPressed(k); };
    keyListener_->onKeyReleased = [this](const KeyEvent& k) { return onKeyReleased(k); };
    if (isRunning()) registerListeners();
}

void Layer::setSwallowKeys(bool swallow)
{
    swallowKeys_ = swallow;
    // With the keyboard off only the field changes, and setKeyboardEnabled passes it to the
    // listener it creates.
    if (keyListener_) keyListener_->setSwallowKeys(swallow);
}

bool Layer::onKeyPressed(const KeyEvent&) { return false; }
bool Layer::onKeyReleased(const KeyEvent&) { return false; }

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
    // Runs after the children have entered, so child layers register before this one.
    registerListeners();
}

void Layer::onExit()
{
    // Input stops before the children exit, so no registration of this layer remains while they
    // shut down.
    unregisterTouchListener();
    unregisterKeyListener();
    Node::onExit();
}

void Layer::registerListeners()
{
    // Cleanup may have dropped the registrations; entering again restores them.
    Director* director = Director::getInstance();
    // The isRegistered test makes repeated calls harmless: input enabled by a child's enter
    // handler is registered at once, and the call from onEnter then skips it.
    if (touchListener_ && !touchListener_->isRegistered()) {
        director->getTouchDispatcher()->addListener(touchListener_, this);
    }
    if (keyListener_ && !keyListener_->isRegistered()) director->getKeyDispatcher()->addListener(keyListener_, this);
}

void Layer::unregisterKeyListener()
{
    if (!keyListener_ || !keyListener_->isRegistered()) return;
    // The director may already be gone during teardown, hence peekInstance and the null test.
    if (Director* director = Director::peekInstance()) director->getKeyDispatcher()->removeListener(keyListener_);
}

void Layer::unregisterTouchListener()
{
    if (!touchListener_ || !touchListener_->isRegistered()) return;
    if (Director* director = Director::peekInstance()) director->getTouchDispatcher()->removeListener(touchListener_);
}

} // namespace engine
