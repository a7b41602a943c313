#pragma once

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Scales the node evenly to the given x and y scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    ScaleTo() = default;
    void update(float t) override;

private:
    float startX_ = 1.f, startY_ = 1.f;
    float endX_ = 1.f, endY_ = 1.f;
};

} // namespace engine
