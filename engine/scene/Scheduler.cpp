#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/scene/actions/Action.h"

namespace engine {

namespace {
// Timers fire when within this of their due time (absorbs rounding of float
// intervals such as 0.1f summed over frames).
constexpr double kEpsilon = Action::kTimeEpsilon;
// Most runs of one timer in one frame: a huge step must not stall the loop.
constexpr int kMaxRunsPerFrame = 16;
} // namespace

Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target, bool isUpdate)
{
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->isUpdate == isUpdate && (isUpdate || t->key == key)) {
            return t.get();
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const Node* target, bool isUpdate) const
{
    return const_cast<Scheduler*>(this)->find(key, target, isUpdate);
}

void Scheduler::schedule(ScheduleCallback callback, Node* target, const std::string& key, double interval,
                         std::uint32_t repeat, double delay)
{
    if (!callback) return;
    if (Timer* t = find(key, target, false)) {
        // Same key again: keep the callback's place, take the new timing.
        t->interval = std::max(0.0, interval);
        t->repeatsLeft = repeat;
        return;
    }
    auto t = std::make_unique<Timer>();
    t->callback = std::move(callback);
    t->target = target;
    t->key = key;
    t->interval = std::max(0.0, interval);
    t->due = delay > 0.0 ? delay : t->interval;
    t->repeatsLeft = repeat;
    t->fresh = updating_;
    timers_.push_back(std::move(t));
}

void Scheduler::scheduleUpdate(Node* target)
{
    if (!target || find({}, target, true)) return;
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->isUpdate = true;
    t->fresh = updating_;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const Node* target)
{
    if (Timer* t = find(key, target, false)) t->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleUpdate(const Node* target)
{
    if (Timer* t = find({}, target, true)) t->dead = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target)
{
    for (auto& t : timers_) {
        if (t->target == target) t->dead = true;
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& t : timers_) t->dead = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    return find(key, target, false) != nullptr;
}

// Advances one timer; false when it has run its last time.
bool Scheduler::runTimer(Timer& t, double dt)
{
    if (t.isUpdate) {
        t.target->update(static_cast<float>(dt));
        return true;
    }
    t.elapsed += dt;
    for (int runs = 0; runs < kMaxRunsPerFrame && t.elapsed + kEpsilon >= t.due; ++runs) {
        // Leftover time carries into the next period, as in action sequences.
        const double ran = t.due > 0.0 ? t.due : dt;
        t.elapsed = t.due > 0.0 ? std::max(0.0, t.elapsed - t.due) : 0.0;
        t.due = t.interval;
        t.callback(static_cast<float>(ran));
        if (t.dead || t.repeatsLeft == 0) return false;
        if (t.repeatsLeft != kRepeatForever) --t.repeatsLeft;
        if (t.due <= 0.0) break; // per-frame callbacks run once a frame
    }
    return true;
}

void Scheduler::update(double dt)
{
    updating_ = true;
    // Index loop: callbacks may schedule more (appended, first run next frame).
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (t.dead || t.fresh) continue;
        if (t.target && !t.target->isActive()) continue;
        if (!runTimer(t, dt)) t.dead = true;
    }
    for (auto& t : timers_) t->fresh = false;
    updating_ = false;
    compact();
}

void Scheduler::compact()
{
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }),
                  timers_.end());
}

bool Scheduler::hasPerFrameCallbacks() const
{
    return std::any_of(timers_.begin(), timers_.end(), [](const auto& t) {
        return !t->dead && (t->isUpdate || t->due <= 0.0) && (!t->target || t->target->isActive());
    });
}

double Scheduler::timeToNextCallback() const
{
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : timers_) {
        if (t->dead || (t->target && !t->target->isActive())) continue;
        next = std::min(next, std::max(0.0, t->due - t->elapsed));
    }
    return next;
}

std::size_t Scheduler::size() const
{
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

} // namespace engine
