#pragma once

#include <vector>

#include "puzzle/GameTypes.h"
#include "puzzle/rules/GoalPattern.h"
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
// file whose length differs from the stage file; then, per mode, every stage
// whose goal at least kLintShownPercent % of kLintDeals seeded deals already
// show (a 1 x 1 goal in easy, a goal of wildcards only).
std::vector<rules::StageIssue> lint(const Catalogue& catalogue);

constexpr int kLintDeals = 10000;
constexpr int kLintShownPercent = 99;

// Of the single shuffles of seeds 1 .. deals, those on which the goal search
// finds `goal`; counting stops once `stopAfterMisses` deals lack it.
int dealsShowingGoal(const rules::GoalPattern& goal, _GameMode mode, int deals, int stopAfterMisses);

} // namespace stagetool
