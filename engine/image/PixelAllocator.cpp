#include "engine/image/PixelAllocator.h"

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
constexpr std::size_t kPage = 4096;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Whole pages of `bytes`, fresh from the kernel (zero, and not yet touched).
// Not offered as huge pages: at the launch they saved nothing overall, and
// now and then the kernel took 10-30 ms to find one.
void* mapPages(std::size_t bytes)
{
    void* mapped = mmap(nullptr, roundUp(bytes, kPage), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}
#endif

} // namespace

void* allocatePixelMemory(std::size_t bytes)
{
#if defined(SLIDORA_PIXEL_PAGES)
    if (bytes >= kLargeBytes) {
        if (void* memory = mapPages(bytes)) return memory;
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
