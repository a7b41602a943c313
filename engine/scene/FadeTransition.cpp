/*
 * Runs a scene change as a scene that holds the two others without adopting them as children, so
 * it forwards their enter, exit, cleanup and drawing by hand. Entering it starts one action
 * sequence on the curtain: to opaque, swap the scenes, to clear, then signal the director. A null
 * outScene_, pastMidpoint_ and handedOver_ decide which scene a later call still reaches.
 */
#include "engine/scene/FadeTransition.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/JsonWriter.h"
#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/Sequence.h"

namespace engine {

FadeTransition* FadeTransition::create(double duration, Scene* scene)
{
    auto* t = new FadeTransition();
    return autoreleased(t, t->initWithScene(duration, scene));
}

bool FadeTransition::initWithScene(double duration, Scene* scene)
{
    if (!scene) {
        ENGINE_LOG_ERROR("FadeTransition: null incoming scene refused");
        return false;
    }
    if (scene->isTransition()) {
        ENGINE_LOG_ERROR("FadeTransition: a transition cannot lead into another transition");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative or NaN duration fails the comparison and becomes 0.
    duration_ = duration > 0.0 ? duration : 0.0;
    inScene_ = scene;
    inScene_->retain();
    curtain_ = ColorLayer::create(Color4B{0, 0, 0, 0});
    // On failure here inScene_ is already retained; the destructor gives it back.
    if (!curtain_) return false;
    addChild(curtain_, INT_MAX);
    return true;
}

FadeTransition::~FadeTransition()
{
    if (outScene_) outScene_->release();
    if (inScene_) inScene_->release();
}

void FadeTransition::setOutScene(Scene* scene)
{
    // Retaining before releasing keeps the scene alive when the same one is set again.
    if (scene) scene->retain();
    if (outScene_) outScene_->release();
    outScene_ = scene;
}

void FadeTransition::onEnter()
{
    Scene::onEnter();
    // A duration of 1.0 gives 0.5 to darken and 0.5 to clear.
    const double half = duration_ * 0.5;
    curtain_->runAction(Sequence::create({FadeTo::create(half, 255), Call::create([this] { midpoint(); }),
                                          FadeTo::create(half, 0), Call::create([this] { finish(); })}));
}

void FadeTransition::midpoint()
{
    // The screen is black: the outgoing scene leaves, the incoming one enters.
    if (outScene_) {
        Scene* out = outScene_;
        // Cleared first, so that onExit, cleanup and the destructor do not act on a scene already
        // given up.
        outScene_ = nullptr;
        out->exitAndRelease();
    }
    pastMidpoint_ = true;
    inScene_->onEnter();
    setNeedsRedraw();
}

void FadeTransition::finish()
{
    if (auto* d = Director::peekInstance(); d && d->getRunningScene() == this) d->finishingTransition_ = true;
}

void FadeTransition::onExit()
{
    Scene::onExit();
    // Ended early (shutdown): whichever scene is still on stage leaves too.
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // Once handed over, the incoming scene stays on stage after this node leaves, so it must not
    // exit here.
    if (!handedOver_ && inScene_->isRunning()) inScene_->onExit();
}

void FadeTransition::cleanup()
{
    Scene::cleanup();
    if (outScene_) outScene_->cleanup();
    if (!handedOver_) inScene_->cleanup();
}

void FadeTransition::visit(RenderContext& context, const ParentRenderState& parent)
{
    // The scene on screen, then the black curtain (this node's child) over it.
    Scene* shown = pastMidpoint_ ? inScene_ : outScene_;
    if (shown) shown->visit(context, parent);
    Scene::visit(context, parent);
}

void FadeTransition::describe(JsonWriter& json) const
{
    Scene::describe(json);
    json.value("duration", duration_);
    json.value("pastMidpoint", pastMidpoint_);
}

} // namespace engine
