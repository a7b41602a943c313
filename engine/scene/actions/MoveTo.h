#pragma once

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Moves the node in a straight line, at even speed, to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double duration, Vec2 position);
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;
    void update(float t) override;

private:
    Vec2 start_;
    Vec2 end_;
};

} // namespace engine
