/*
 * Maps pairs of device and finger to small ids through a fixed array of slots, the id being the
 * slot's index plus one. press and release both rely on find, whose 0 means the finger is not
 * down.
 */
#include "engine/platform/FingerIds.h"

#include "engine/base/Log.h"

namespace engine {

int FingerIds::press(std::int64_t device, std::int64_t finger)
{
    // A repeated press must not take a second slot, since release frees only the first match.
    if (const int known = find(device, finger)) return known;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The lowest free slot wins: with 1 and 2 down, lifting 1 makes the next finger 1 again.
        if (slots_[i].used) continue;
        slots_[i] = Slot{true, device, finger};
        return static_cast<int>(i) + 1;
    }
    ENGINE_LOG_WARN("touch: more than %d fingers down; finger %lld of device %lld is ignored", kMaxFingers,
                    static_cast<long long>(finger), static_cast<long long>(device));
    return 0;
}

int FingerIds::find(std::int64_t device, std::int64_t finger) const
{
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.used && s.device == device && s.finger == finger) return static_cast<int>(i) + 1;
    }
    return 0;
}

int FingerIds::release(std::int64_t device, std::int64_t finger)
{
    const int id = find(device, finger);
    if (id != 0) slots_[static_cast<std::size_t>(id) - 1] = Slot{};
    return id;
}

int FingerIds::downCount() const
{
    int n = 0;
    for (const Slot& s : slots_) n += s.used ? 1 : 0;
    return n;
}

} // namespace engine
