#include "engine/image/PixelAllocator.h"

#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLIDORA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SLIDORA_ADDRESS_SANITIZER 1
#endif

// Under AddressSanitizer every picture comes from the heap, where the
// sanitizer sees a read or write past its end.
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(SLIDORA_ADDRESS_SANITIZER)
#include <sys/mman.h>
#define SLIDORA_PIXEL_PAGES 1
#endif

namespace engine {

namespace {

#if defined(SLIDORA_PIXEL_PAGES)
constexpr std::size_t kLargeBytes = std::size_t{1} << 20; // from here a picture gets pages of its own
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// A mapping of `bytes` (whole 4 KB pages) starting on a 2 MiB boundary: a
// larger one is made and what lies outside the aligned part given back.
void* mapAligned(std::size_t bytes)
{
    const std::size_t length = roundUp(bytes, kPage);
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = roundUp(start, kHugePage);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t end = aligned + length;
    const std::uintptr_t mappedEnd = start + length + kHugePage;
    if (mappedEnd > end) munmap(reinterpret_cast<void*>(end), mappedEnd - end);
#if defined(MADV_HUGEPAGE)
    // Only advice: without huge pages (or with them off) it is ordinary memory.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}
#endif

} // namespace

void* allocatePixelMemory(std::size_t bytes)
{
#if defined(SLIDORA_PIXEL_PAGES)
    if (bytes >= kLargeBytes) {
        if (void* memory = mapAligned(bytes)) return memory;
        throw std::bad_alloc();
    }
#endif
    return ::operator new(bytes == 0 ? 1 : bytes);
}

void freePixelMemory(void* memory, std::size_t bytes) noexcept
{
    if (!memory) return;
#if defined(SLIDORA_PIXEL_PAGES)
    if (bytes >= kLargeBytes) {
        munmap(memory, roundUp(bytes, kPage));
        return;
    }
#endif
    (void)bytes;
    ::operator delete(memory);
}

} // namespace engine
