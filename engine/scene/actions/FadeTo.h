#pragma once

#include <cstdint>

#include "engine/scene/actions/ActionInterval.h"

namespace engine {

// Changes the node's opacity evenly to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;

protected:
    FadeTo() = default;
    bool initWithOpacity(double duration, std::uint8_t opacity);
    void update(float t) override;

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
};

} // namespace engine
