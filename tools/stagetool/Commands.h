#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace stagetool {

// The stage tool's command line, runnable in-process (tests call it):
//
//   stagetool lint DIR                  every fault of DIR/STAGES_{1,2,3}.plist
//   stagetool prove DIR [--verbose]     each stage clearable in each mode it plays
//   stagetool solve DIR [--seeds N] [--first-seed S] [--mode M] [--stage N] [--verbose]
//                                       solves seeded deals, prints moves per stage
//   stagetool show DIR MODE STAGE [--seed S]
//                                       a stage's goal, and the deal of a seed
//   stagetool build SOURCE OUTDIR [--check]
//                                       writes the three files from the text source;
//                                       --check only compares with what is there
//
// Returns the exit status: 0 when all is well, 1 on any fault, 2 on bad usage.
int runStagetool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace stagetool
