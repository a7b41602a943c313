// Stage files as the catalogue reads them: a property list whose root array
// holds stage records (STAGES_1, STAGES_2) or number records (STAGES_3).
// Whatever the file holds, every value read lies in its range.
#include "engine/base/PlistReader.h"
#include "fuzz/FuzzSupport.h"
#include "puzzle/rules/StageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::Value root = engine::PlistReader::parse(fuzz::text(data, size), "STAGES_2.plist");
    std::vector<rules::StageIssue> issues;
    for (const rules::StageRecord& r : rules::readStageRecords(root, "STAGES_2.plist", &issues)) {
        fuzz::require(r.width >= 0 && r.width <= kBoardCells && r.height >= 0 && r.height <= kBoardCells,
                      "a stage's size lies outside 0..6");
        for (int x = 0; x < kBoardCells; ++x) {
            for (int y = 0; y < kBoardCells; ++y) {
                const int c = r.cell(x, y);
                fuzz::require(c >= 0 && c <= kColorCount, "a colour lies outside 0..4");
                fuzz::require(c == 0 || r.inGoal(x, y), "a cell outside the goal holds a colour");
            }
        }
    }
    for (const rules::NumberRecord& r : rules::readNumberRecords(root, "STAGES_3.plist", &issues)) {
        for (int n : r.cells) fuzz::require(n >= 0 && n <= kMaxCubeNumber, "a number lies outside 0..9");
    }
    for (const rules::StageIssue& issue : issues) fuzz::require(!issue.text().empty(), "an issue says nothing");
    return 0;
}
