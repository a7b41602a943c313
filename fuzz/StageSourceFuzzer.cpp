// The catalogue's source text as stagetool reads it, and what its build
// writes: a text that parses gives stage files that the catalogue reads back
// to the same records, with no fault.
#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"
#include "fuzz/FuzzSupport.h"
#include "puzzle/rules/StageFile.h"
#include "tools/stagetool/StageSource.h"

namespace {

// Equal means the same count and, position by position, the same level, size and cells; the same
// records in another order count as different.
bool sameStages(const std::vector<rules::StageRecord>& a, const std::vector<rules::StageRecord>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].level != b[i].level || a[i].width != b[i].width || a[i].height != b[i].height ||
            a[i].cells != b[i].cells) {
            return false;
        }
    }
    return true;
}

// Writes the records as the build does and reads them as the game does.
engine::Value throughFile(const engine::Value& records)
{
    // The round trip stays in memory: the writer's text goes straight to the reader, and no file
    // is made on disk.
    return engine::PlistReader::parse(engine::PlistWriter::toXml(records), "STAGES.plist");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    stagetool::Catalogue catalogue;
    std::vector<std::string> errors;
    const bool ok = stagetool::parseStageSource(std::string(fuzz::text(data, size)), "stages.txt", catalogue, errors);
    // Holds in both directions: success must leave the error list empty, and a refusal must have
    // added to it.
    fuzz::require(ok == errors.empty(), "the source was refused without a message, or accepted with one");
    if (!ok) return 0;
    // Hard mode selects a stage and its numbers by the same id, so the two lists have to be
    // equally long.
    fuzz::require(catalogue.numbers.size() == catalogue.normal.size(), "normal stages and numbers differ in count");

    std::vector<rules::StageIssue> issues;
    // All three reads add to the one issue list, so a single check after them covers every stage
    // file.
    const auto easy = rules::readStageRecords(throughFile(rules::stageRecordsToValue(catalogue.easy)),
                                              "STAGES_1.plist", &issues);
    const auto normal = rules::readStageRecords(throughFile(rules::stageRecordsToValue(catalogue.normal)),
                                                "STAGES_2.plist", &issues);
    const auto numbers = rules::readNumberRecords(throughFile(rules::numberRecordsToValue(catalogue.numbers)),
                                                  "STAGES_3.plist", &issues);
    fuzz::require(issues.empty(), "stage files written from a good source have faults");
    fuzz::require(sameStages(easy, catalogue.easy) && sameStages(normal, catalogue.normal),
                  "stage records change through their file");
    // This has to come before the loop, which uses an index bounded by the list read back to reach
    // into the catalogue's own list.
    fuzz::require(numbers.size() == catalogue.numbers.size(), "number records are lost through their file");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Only the cells are compared here; the position in the list says which record belongs to
        // which.
        fuzz::require(numbers[i].cells == catalogue.numbers[i].cells, "numbers change through their file");
    }
    return 0;
}
