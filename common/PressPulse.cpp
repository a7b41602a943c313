/*
 * Builds a sequence of timed scaling steps with the action last and runs it on the item.
 */
#include "common/PressPulse.h"

#include <vector>

#include "engine/scene/actions/Call.h"
#include "engine/scene/actions/Delay.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/MenuItem.h"

namespace {
constexpr double kRiseSeconds = 0.1;
constexpr double kHoldSeconds = 0.025;
constexpr double kSettleSeconds = 0.05;
} // namespace

void PressPulse::run(engine::MenuItem* item, const Style& style, std::function<void()> action)
{
    if (item == nullptr) {
        if (action) action();
        return;
    }
    // Nothing in run enables the item again, so it stays disabled after the pulse unless other
    // code enables it.
    if (style.disablesFirst) item->setEnabled(false);
    std::vector<engine::FiniteTimeAction*> steps = {engine::ScaleTo::create(kRiseSeconds, style.peakScale),
                                          engine::Delay::create(kHoldSeconds)};
    if (style.returnsToRest) steps.push_back(engine::ScaleTo::create(kSettleSeconds, 1.f));
    if (action) steps.push_back(engine::Call::create(std::move(action)));
    // The action comes after 0.175 s with the return step and after 0.125 s without it.
    item->runAction(engine::Sequence::create(steps));
}
