/*
 * Reads authored stage text line by line, gathers rows into a block and turns each finished block
 * into a catalogue entry. A blank line, a section heading or the end of the text closes the block,
 * which is then parsed, checked against its section's numbering rule and added, or else reported.
 * Reading goes on after a fault, so the catalogue may have gained stages even when the result is
 * false.
 */
#include "tools/stagetool/StageSource.h"

#include <sstream>

#include "engine/base/QuotedText.h"
#include "puzzle/rules/BoardText.h"

namespace stagetool {

namespace {

enum class Section { None, Easy, Normal };

struct Block {
    int line = 0;  // first line of the block
    std::vector<std::string> rows;
};

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    // Without this, substr would be given npos as its start and throw.
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Puts the goal into the layout's top-left corner.
void addStage(Catalogue& out, Section section, const rules::GoalPattern& goal)
{
    rules::StageRecord record;
    rules::NumberRecord numbers;
    std::vector<rules::StageRecord>& list = section == Section::Easy ? out.easy : out.normal;
    // Taken before the push, so the first stage of a section is level 1.
    record.level = static_cast<int>(list.size()) + 1;
    record.width = goal.width;
    record.height = goal.height;
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            // Row gy = 0 is the goal's lowest. With six cells a side, a goal of height 2 lands on
            // rows 4 and 5, the top of the layout.
            const auto i = static_cast<std::size_t>(rules::cellIndex(gx, kBoardCells - goal.height + gy));
            record.cells[i] = goal.at(gx, gy).color;
            numbers.cells[i] = goal.at(gx, gy).number;
            numbers.present[i] = true;
        }
    }
    list.push_back(record);
    if (section == Section::Normal) out.numbers.push_back(numbers);
}

// The result is read from why, so it must be empty on entry; flush tests that first.
bool checkNumbers(const rules::GoalPattern& goal, Section section, std::string& why)
{
    for (int gx = 0; gx < goal.width; ++gx) {
        for (int gy = 0; gy < goal.height; ++gy) {
            const _CubeData& c = goal.at(gx, gy);
            if (section == Section::Easy && c.number != 0) why = "easy stages carry no numbers";
            if (section == Section::Normal && c.color > 0 && c.number == 0)
                why = "every cube of a normal stage needs its number for hard";
        }
    }
    return why.empty();
}

} // namespace

bool parseStageSource(const std::string& text, const std::string& name, Catalogue& out,
                      std::vector<std::string>& errors)
{
    std::istringstream in(text + "\n");
    std::string raw;
    int lineNo = 0;
    Section section = Section::None;
    Block block;
    const std::size_t errorsBefore = errors.size();
    const auto flush = [&]() {
        if (block.rows.empty()) return;
        std::string why;
        const auto goal = rules::parseGoal(block.rows, &why);
        // Replaces any message from the parser, so a block gives one fault at most.
        if (section == Section::None) why = "a stage before any \"== easy\" or \"== normal\" line";
        if (goal && why.empty() && checkNumbers(*goal, section, why)) addStage(out, section, *goal);
        if (!why.empty()) errors.push_back(name + ":" + std::to_string(block.line) + ": " + why);
        block = {};
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trimmed(raw);
        // Tested before the blank-line case, so a comment between two rows does not split their
        // stage.
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            flush();
        } else if (line.rfind("==", 0) == 0) {
            // The block must be closed before the heading changes the section it belongs to.
            flush();
            const std::string title = trimmed(line.substr(2));
            if (title == "easy") section = Section::Easy;
            else if (title == "normal") section = Section::Normal;
            else errors.push_back(name + ":" + std::to_string(lineNo) + ": unknown section " + engine::quoteForMessage(title));
        } else {
            if (block.rows.empty()) block.line = lineNo;
            // Normal cells are colour-and-number pairs, so their rows are
            // always read as blank-separated cells, even a row of one cell.
            block.rows.push_back(section == Section::Normal ? line + " " : line);
        }
    }
    flush();
    // Compared with the count at entry, so messages already in the caller's list don't make this
    // call fail.
    return errors.size() == errorsBefore;
}

} // namespace stagetool
