#pragma once

#include <string>
#include <vector>

#include "tools/stagetool/Catalogue.h"

namespace stagetool {

// The text the catalogue is authored in (assets/stages/stages.txt):
//
//   # a comment
//   == easy
//   1 2          <- one stage: its goal's rows, top first, a blank line after
//
//   == normal
//   13 . 24      <- normal stages give each cube's number for hard: "13" is
//                   colour 1 numbered 3; "." is a wildcard; cells are
//                   always separated by blanks here
//
// Each stage's level is its place in its section. On a fault gives false
// and one message per fault ("stages.txt:12: ...").
bool parseStageSource(const std::string& text, const std::string& name, Catalogue& out,
                      std::vector<std::string>& errors);

} // namespace stagetool
