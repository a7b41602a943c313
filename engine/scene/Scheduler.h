#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Timed callbacks, each bound to a node (or to none). A node's callbacks
// advance only while the node is active (running and not paused) and are
// cancelled when the node is cleaned up or destroyed. Callbacks run in the
// order they were scheduled. The director owns one scheduler.
class Scheduler {
public:
    static constexpr std::uint32_t kRepeatForever = std::numeric_limits<std::uint32_t>::max();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` every `interval` seconds (every frame when 0) after a
    // first wait of `delay`; `repeat` further runs after the first, or
    // forever. The same (target, key) again updates interval and repeat.
    void schedule(ScheduleCallback callback, Node* target, const std::string& key, double interval,
                  std::uint32_t repeat = kRepeatForever, double delay = 0.0);
    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleUpdate(const Node* target);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;

    // Advances every live callback by dt seconds. Callbacks may schedule and
    // unschedule freely; new ones first run in the next frame.
    void update(double dt);

    // Whether some active callback runs every frame.
    bool hasPerFrameCallbacks() const;
    // Seconds until the next active timed callback is due; infinity if none.
    double timeToNextCallback() const;
    std::size_t size() const;

private:
    struct Timer {
        ScheduleCallback callback;
        Node* target = nullptr;
        std::string key;
        bool isUpdate = false;
        bool dead = false;
        bool fresh = true; // scheduled during this update: waits a frame
        double interval = 0.0;
        double due = 0.0; // time of the next run: the delay, then the interval
        double elapsed = 0.0;
        std::uint32_t repeatsLeft = kRepeatForever;
    };

    Timer* find(const std::string& key, const Node* target, bool isUpdate);
    const Timer* find(const std::string& key, const Node* target, bool isUpdate) const;
    bool runTimer(Timer& t, double dt);
    void compact();

    // Boxed so that a callback may schedule (grow the list) while its own
    // timer is being run.
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

} // namespace engine
