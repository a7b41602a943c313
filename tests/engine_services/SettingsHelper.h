#pragma once

#include <string>

namespace slidora_test {

// The second process of the settings tests. Modes:
//   write <file>  stores the reference values and flushes;
//   check <file>  exits 0 when the file holds exactly the reference values;
//   count <file>  stores 1, 2, 3, ... under kCounterKey, flushing each and
//                 then writing it on a line to standard output, until killed;
//   race <file>   flushes kRaceFlushes times, storing each round's number.
int settingsHelperMain(int argc, char** argv);

constexpr const char* kCounterKey = "counter";
constexpr int kRaceFlushes = 150;

// Runs this test binary again as a helper and returns its exit status.
int runSettingsHelper(const std::string& mode, const std::string& file);

// Starts a helper without waiting for it; its standard output goes to
// `outFd` when that is not -1. The pid, or -1.
int spawnSettingsHelper(const std::string& mode, const std::string& file, int outFd = -1);

// The reference values, written and checked by both processes.
void writeReferenceSettings();
// Empty when the store holds the reference values, else what differs.
std::string referenceSettingsMismatch();

} // namespace slidora_test
