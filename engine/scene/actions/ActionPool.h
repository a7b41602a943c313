#pragma once

#include <cstddef>

namespace engine {

// Where actions live. A screen starts the same few animations again and
// again (a button's pulse, a page turn, a window opening); the blocks of the
// actions that are done are kept, by size, and handed to the next ones, so
// that once each kind has run the process allocates nothing more for them.
// Actions are made and released on the game thread only. The pool never
// gives memory back; it holds at most what the most actions alive at once
// needed. Under AddressSanitizer a kept block is poisoned (all but its link
// to the next), so a use after release is still caught.
class ActionPool {
public:
    ActionPool() = delete;

    static void* allocate(std::size_t size);
    static void deallocate(void* block, std::size_t size);
};

} // namespace engine
