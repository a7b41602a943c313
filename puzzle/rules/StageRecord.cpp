/*
 * Turns layout cells into record keys and stage faults into one-line messages, leaving out
 * whatever parts a fault lacks.
 */
#include "puzzle/rules/StageRecord.h"

namespace rules {

std::string cellKey(int x, int y) { return std::to_string(cellIndex(x, y)); }

std::string StageIssue::text() const
{
    std::string out = file;
    if (stage > 0) out += ": stage " + std::to_string(stage);
    if (!key.empty()) out += ": key \"" + key + "\"";
    out += ": " + message;
    return out;
}

} // namespace rules
