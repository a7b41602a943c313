#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class ColorLayer;

// A scene change through black. In the first half the outgoing scene fades
// to black; at the midpoint, with the screen black, the outgoing scene exits
// and the incoming one enters; in the second half the incoming scene fades
// in, and its onEnterTransitionDidFinish runs when the fade ends. Give it to
// Director::replaceScene.
class FadeTransition : public Scene {
public:
    // Public so that a failed creation can delete; normally release() does.
    ~FadeTransition() override;
    // Null (logged) when `scene` is null.
    static FadeTransition* create(double duration, Scene* scene);
    bool initWithScene(double duration, Scene* scene);
    const char* className() const override { return "FadeTransition"; }
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    double getDuration() const { return duration_; }
    // The screen has gone black and the incoming scene has entered.
    bool isPastMidpoint() const { return pastMidpoint_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderContext& context, const ParentRenderState& parent) override;
    void describe(JsonWriter& json) const override;

protected:
    FadeTransition() = default;

private:
    friend class Director;
    // The director hands over the scene that was running (retained).
    void setOutScene(Scene* scene);
    void midpoint();
    void finish();

    Scene* inScene_ = nullptr;  // retained
    Scene* outScene_ = nullptr; // retained until the midpoint
    ColorLayer* curtain_ = nullptr; // child
    double duration_ = 0.0;
    bool pastMidpoint_ = false;
    bool handedOver_ = false; // the director made the incoming scene the running one
};

} // namespace engine
