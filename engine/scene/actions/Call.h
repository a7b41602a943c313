#pragma once

#include <functional>

#include "engine/scene/actions/ActionInstant.h"

namespace engine {

// Calls a function once per start, in the step that reaches it. A stopped
// Call (its node's actions were stopped first) never calls.
class Call : public ActionInstant {
public:
    static Call* create(std::function<void()> function);

protected:
    Call() = default;
    void execute() override;

private:
    std::function<void()> function_;
};

} // namespace engine
