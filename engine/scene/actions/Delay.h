#pragma once

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Waits; used between the steps of a sequence.
class Delay : public ActionInterval {
public:
    static Delay* create(double duration);

protected:
    Delay() = default;
    void update(float) override {}
};

} // namespace engine
