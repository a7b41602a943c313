#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Counts every heap allocation of the whole process, on every thread: the C
// allocator's functions (malloc, calloc, realloc, the aligned ones) are
// replaced for the program that links AllocationCounter.cpp, so what SDL,
// the C++ library and the system libraries allocate is counted as well as
// the game's own. Under AddressSanitizer the sanitizer's allocation hook
// counts instead (callers are not recorded there).
//
// Link it into a test or benchmark executable only, never into a library
// the game uses.
namespace allocation_counter {

// Allocations made since the process started.
std::uint64_t count();

// While recording, the code that called each allocation function is noted
// (the first 4096 calls), so a count can be traced to the library that made
// it. Recording is off by default; it costs little.
void startRecording();
void stopRecording();

struct Caller {
    std::string library; // the file the calling code lies in ("?" when unknown)
    std::string symbol;  // the nearest exported symbol, when there is one
    int allocations = 0;
};
// The callers noted by the last recording, most allocations first. Resolving
// them allocates, so call it after the counted frames.
std::vector<Caller> recordedCallers();

// Whether callers can be recorded in this build (not under the sanitizer).
bool canRecordCallers();

} // namespace allocation_counter
