#pragma once

#include <string>

namespace slidora_test {

// The second process of the settings tests. Modes:
//   write <file>  stores the reference values and flushes;
//   check <file>  exits 0 when the file holds exactly the reference values.
int settingsHelperMain(int argc, char** argv);

// Runs this test binary again as a helper and returns its exit status.
int runSettingsHelper(const std::string& mode, const std::string& file);

// The reference values, written and checked by both processes.
void writeReferenceSettings();
// Empty when the store holds the reference values, else what differs.
std::string referenceSettingsMismatch();

} // namespace slidora_test
