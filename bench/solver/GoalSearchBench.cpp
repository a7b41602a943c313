// The board's work after a drag: one shift, then the goal search, on a full
// normal board. Reports the time per shift + search and the heap allocations
// per iteration (counted by the operator new below; must be 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"
#include "puzzle/rules/Move.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counting replacements of the global allocation functions; they pair malloc
// with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Goals of the catalogue's kinds: a pair, an L with a wildcard, a 3 x 3 block.
const std::vector<std::vector<std::string>> kGoals = {
    {"12"},
    {"1.", "12"},
    {"123", "341", "412"},
};

void shiftAndSearch(benchmark::State& state)
{
    const rules::GoalPattern goal = *rules::parseGoal(kGoals[static_cast<std::size_t>(state.range(0))]);
    std::vector<CubeTable> boards;
    for (std::uint32_t seed = 0; seed < 64; ++seed)
        boards.push_back(rules::dealBoard(rules::dealCounts(goal, GameModeNormal), GameModeNormal, seed));
    std::size_t i = 0;
    int found = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        CubeTable& board = boards[i % boards.size()];
        const int line = static_cast<int>(i % 6);
        rules::applyMove(board, {i % 2 ? SlideDirectionHorizontal : SlideDirectionVertical, line, 1 + static_cast<int>(i % 5)});
        const auto pos = rules::findGoal(goal, board, GameModeNormal);
        found += pos ? 1 : 0;
        benchmark::DoNotOptimize(pos);
        ++i;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_search"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["found_share"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

BENCHMARK(shiftAndSearch)->DenseRange(0, 2)->ArgName("goal");

} // namespace

BENCHMARK_MAIN();
