#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Gives each finger of the platform's touch devices a small id for as long as
// it is down: 1 for the first free slot up to kMaxFingers (0 is the mouse).
// The platform's own ids are large and device-specific; the game sees small
// ones that are stable from touch-down to release and free again afterwards.
class FingerIds {
public:
    static constexpr int kMaxFingers = 9;

    // The id of a finger that went down; 0 when every slot is taken (logged)
    // and the finger is then ignored until it is lifted. A finger already down
    // keeps its id.
    int press(std::int64_t device, std::int64_t finger);
    // The id of a finger that is down, 0 when it is not.
    int find(std::int64_t device, std::int64_t finger) const;
    // Frees the finger's id and returns it (0 when it was not down).
    int release(std::int64_t device, std::int64_t finger);
    // Forgets every finger (the app went to the background: touches are cancelled).
    void clear() { slots_ = {}; }
    int downCount() const;

private:
    struct Slot {
        bool used = false;
        std::int64_t device = 0;
        std::int64_t finger = 0;
    };
    std::array<Slot, kMaxFingers> slots_{};
};

} // namespace engine
