#include "tests/support/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <new>
#include <utility>

#include <dlfcn.h>
#include <execinfo.h>

namespace {

std::atomic<std::uint64_t> g_count{0};
std::atomic<bool> g_recording{false};
constexpr std::size_t kMaxCallers = 4096;
constexpr int kDepth = 10;
// The caller and the calls above it (from backtrace), per recorded allocation.
void* g_stacks[kMaxCallers][kDepth];
void* g_callers[kMaxCallers];
std::atomic<std::size_t> g_callerCount{0};
thread_local bool t_inRecord = false;

inline void counted(void* caller)
{
    g_count.fetch_add(1, std::memory_order_relaxed);
    if (!g_recording.load(std::memory_order_relaxed) || t_inRecord) return;
    const std::size_t i = g_callerCount.fetch_add(1, std::memory_order_relaxed);
    if (i >= kMaxCallers) return;
    g_callers[i] = caller;
    t_inRecord = true;
    const int depth = backtrace(g_stacks[i], kDepth);
    for (int d = depth; d < kDepth; ++d) g_stacks[i][d] = nullptr;
    t_inRecord = false;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's runtime has the hook; GCC's headers do not declare it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void onMalloc(const volatile void*, std::size_t) { counted(nullptr); }
void onFree(const volatile void*) {}
// Installed before main: the hook sees every allocation after it.
[[maybe_unused]] const int g_installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
} // namespace

bool allocation_counter::canRecordCallers() { return false; }

#else

// glibc's own allocator under its internal names: the replacements below
// count, then hand over.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t size)
{
    counted(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size)
{
    counted(__builtin_return_address(0));
    return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t size)
{
    // Shrinking or freeing through realloc is no new allocation.
    if (size != 0) counted(__builtin_return_address(0));
    return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size)
{
    counted(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    counted(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    counted(__builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}

void* valloc(std::size_t size)
{
    counted(__builtin_return_address(0));
    return __libc_memalign(4096, size);
}

void* pvalloc(std::size_t size)
{
    counted(__builtin_return_address(0));
    return __libc_memalign(4096, (size + 4095) / 4096 * 4096);
}
}

// The C++ operators too, so that their callers (not the C++ library's
// operator new) are the ones recorded. Every form pairs with free().
namespace {
void* cppNew(std::size_t size, void* caller)
{
    counted(caller);
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return cppNew(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return cppNew(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    counted(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    counted(__builtin_return_address(0));
    return __libc_malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
#pragma GCC diagnostic pop

bool allocation_counter::canRecordCallers() { return true; }

#endif

std::uint64_t allocation_counter::count() { return g_count.load(std::memory_order_relaxed); }

void allocation_counter::startRecording()
{
    // The first backtrace loads the unwinder, which allocates: done here,
    // before anything is counted.
    void* prime[2];
    backtrace(prime, 2);
    g_callerCount.store(0);
    g_recording.store(true);
}

void allocation_counter::stopRecording() { g_recording.store(false); }

std::vector<allocation_counter::Caller> allocation_counter::recordedCallers()
{
    const std::size_t n = std::min(g_callerCount.load(), kMaxCallers);
    std::map<std::pair<std::string, std::string>, int> byPlace;
    for (std::size_t i = 0; i < n; ++i) {
        Dl_info info{};
        std::string library = "?";
        std::string symbol;
        if (g_callers[i] && dladdr(g_callers[i], &info) != 0) {
            if (info.dli_fname) library = info.dli_fname;
            if (info.dli_sname) symbol = info.dli_sname;
        }
        // A library's internal functions have no name: the first named
        // function on the way up says which call it was.
        for (int d = 0; d < kDepth && symbol.empty() && g_stacks[i][d]; ++d) {
            Dl_info up{};
            if (dladdr(g_stacks[i][d], &up) != 0 && up.dli_sname && up.dli_fname && library == up.dli_fname)
                symbol = std::string("in ") + up.dli_sname;
        }
        if (symbol.empty() && g_stacks[i][0]) {
            // Still none: the nearest named caller in any library.
            for (int d = 0; d < kDepth && g_stacks[i][d]; ++d) {
                Dl_info up{};
                if (dladdr(g_stacks[i][d], &up) != 0 && up.dli_sname &&
                    std::string(up.dli_sname).find("backtrace") == std::string::npos &&
                    std::string(up.dli_sname) != "malloc" && std::string(up.dli_sname) != "calloc" &&
                    std::string(up.dli_sname) != "realloc") {
                    symbol = std::string("under ") + up.dli_sname;
                    break;
                }
            }
        }
        ++byPlace[{library, symbol}];
    }
    std::vector<Caller> callers;
    for (const auto& [place, allocations] : byPlace) callers.push_back({place.first, place.second, allocations});
    std::sort(callers.begin(), callers.end(),
              [](const Caller& a, const Caller& b) { return a.allocations > b.allocations; });
    return callers;
}
