#pragma once

#include <vector>

#include "puzzle/rules/StageRecord.h"
#include "tools/stagetool/Catalogue.h"

namespace stagetool {

// Every fault of a catalogue, in file order: the faults met while reading
// (missing keys, sizes outside 1..6, colours outside 0..4), a stage file
// with no stages, then per stage a
// "LEVEL" that is not the stage number, a goal with no coloured cell, more
// than nine cubes of one colour in a normal/hard goal, a number record that
// does not fit its stage (a coloured cell without a number 1..9, a number on
// a wildcard), the same colour and number twice in a hard goal, and a number
// file whose length differs from the stage file.
std::vector<rules::StageIssue> lint(const Catalogue& catalogue);

} // namespace stagetool
