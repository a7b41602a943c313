#include "engine/scene/actions/ActionPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SLIDORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SLIDORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SLIDORA_POISON(p, n) ((void)(p), (void)(n))
#define SLIDORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

// Sizes in steps of 16 bytes up to 256 (every action of the engine fits);
// anything larger goes to the heap as usual.
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 16;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& freeLists()
{
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

} // namespace

void* ActionPool::allocate(std::size_t size)
{
    const std::size_t c = classOf(size == 0 ? 1 : size);
    if (c >= kClasses) return ::operator new(size);
    FreeBlock*& head = freeLists()[c];
    if (!head) return ::operator new((c + 1) * kStep);
    FreeBlock* block = head;
    head = block->next;
    SLIDORA_UNPOISON(block, (c + 1) * kStep);
    return block;
}

void ActionPool::deallocate(void* block, std::size_t size)
{
    if (!block) return;
    const std::size_t c = classOf(size == 0 ? 1 : size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    FreeBlock*& head = freeLists()[c];
    free->next = head;
    head = free;
    // Off limits until it is handed out again, but for the link: the leak
    // checker follows only readable pointers, and the chain must stay found.
    SLIDORA_POISON(static_cast<char*>(block) + sizeof(FreeBlock), (c + 1) * kStep - sizeof(FreeBlock));
}

} // namespace engine
