#pragma once

#include "engine/scene/actions/FadeTo.h"

namespace engine {

// Fades to full opacity (from wherever the node's opacity is).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);

protected:
    FadeIn() = default;
};

} // namespace engine
