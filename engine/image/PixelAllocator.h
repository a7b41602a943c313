#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Memory for picture pixels. A picture of a megabyte or more gets pages of
// its own (on Linux), given back whole when it goes. Resizing leaves new
// pixels uninitialised (the decoder writes each byte once, straight into
// them); give a value (resize(n, 0)) where zeros are wanted.
void* allocatePixelMemory(std::size_t bytes);
void freePixelMemory(void* memory, std::size_t bytes) noexcept;

template <class T>
class PixelAllocator {
public:
    static_assert(std::is_trivially_destructible_v<T>, "pixels are plain data");
    using value_type = T;
    using is_always_equal = std::true_type;

    PixelAllocator() noexcept = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(allocatePixelMemory(count * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t count) noexcept { freePixelMemory(memory, count * sizeof(T)); }

    // Default-initialises: a plain byte is left as the memory had it.
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
};

} // namespace engine
