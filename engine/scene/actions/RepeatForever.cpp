#include "engine/scene/actions/RepeatForever.h"

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(std::function<FiniteTimeAction*()> makeRound)
{
    auto* a = new RepeatForever();
    a->makeRound_ = std::move(makeRound);
    return autoreleased(a, static_cast<bool>(a->makeRound_));
}

RepeatForever::~RepeatForever()
{
    if (current_) current_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    startRound();
}

void RepeatForever::startRound()
{
    if (current_) current_->release();
    current_ = makeRound_();
    if (!current_) {
        ENGINE_LOG_ERROR("RepeatForever: the round maker gave no action; stopped");
        stop();
        return;
    }
    current_->retain();
    current_->startWithTarget(target_);
}

void RepeatForever::stop()
{
    if (current_) current_->stop();
    Action::stop();
}

double RepeatForever::step(double dt)
{
    double remaining = dt;
    // A round of zero length would loop for ever within one frame.
    for (int guard = 0; guard < 64 && target_ && current_; ++guard) {
        remaining = current_->step(remaining);
        if (!target_ || !current_->isDone()) return 0.0;
        current_->stop();
        startRound();
        if (remaining <= 0.0) return 0.0;
    }
    return 0.0;
}

} // namespace engine
