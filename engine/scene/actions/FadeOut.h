#pragma once

#include "engine/scene/actions/FadeTo.h"

namespace engine {

// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);

protected:
    FadeOut() = default;
};

} // namespace engine
