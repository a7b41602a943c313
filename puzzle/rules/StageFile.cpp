/*
 * Turns parsed stage and number lists into fixed-size records and back, checking values on the way
 * in. The load functions parse a path and pass the root to the read functions, which go through
 * readAll and build one record per entry with a Reader. A bad value is reported and replaced by 0
 * instead of stopping the read, so a caller has to look at the issues to tell a written zero from
 * a rejected value. The ToValue functions go the other way and check nothing.
 */
#include "puzzle/rules/StageFile.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/base/QuotedText.h"

namespace rules {

namespace {

constexpr const char* kLogTag = "stages";

// Stage 0 marks an issue with the whole file, and an empty key one with a whole entry. The list
// may be null, in which case the issue is only logged. Logging comes first because the issue is
// moved into the list afterwards.
void report(std::vector<StageIssue>* issues, const std::string& file, int stage, const std::string& key,
            const std::string& message)
{
    StageIssue issue{file, stage, key, message};
    engine::logWrite(engine::LogPriority::Error, kLogTag, issue.text());
    if (issues) issues->push_back(std::move(issue));
}

// A string the engine reads as 0 only because it holds a zero ("0", " -00 ").
bool spellsZero(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Marks where the zeros must begin, so that a lone sign or blank text is told apart from a
    // real zero below.
    const std::size_t digits = i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i == digits) return false;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Anything left after the zeros and trailing spaces fails the text, so "0.0" and "0x" do not
    // count as zero.
    return i == text.size();
}

// An integer, a string holding only a decimal integer, or a real with no
// fraction (<real>3</real> reads as 3, as the engine's conversion gives).
bool isWhole(const engine::Value& v)
{
    if (v.isInt()) return true;
    if (v.isDouble()) {
        const double d = v.asDouble();
        // NaN fails the first comparison and infinity the range test. The range also keeps the
        // value convertible to a 32-bit integer.
        return std::trunc(d) == d && d >= INT32_MIN && d <= INT32_MAX;
    }
    if (!v.isString()) return false;
    // A zero from asInt is ambiguous, as it may stand for text that is no number, so only then is
    // the text itself examined.
    return v.asInt() != 0 || spellsZero(v.asString());
}

// Bundles what the reads of one entry have in common. It holds references, so the map and the file
// name must outlive it; the functions below use it as a local.
struct Reader {
    const engine::ValueMap& map;
    const std::string& file;
    int stage;
    std::vector<StageIssue>* issues;

    // The value under `key` if present, whole and within lo..hi; else 0.
    int read(const std::string& key, int lo, int hi, const char* what, bool required) const
    {
        const auto it = map.find(key);
        if (it == map.end()) {
            // An absent optional key gives 0 silently, while a required one also leaves an issue.
            if (required) report(issues, file, stage, key, "missing");
            return 0;
        }
        // Checked before asInt is used, so that a fraction such as 2.5 is reported instead of
        // being converted.
        if (!isWhole(it->second)) {
            const engine::Value& v = it->second;
            report(issues, file, stage, key,
                   v.isString() || v.isDouble() ? "not a whole number: " + engine::quoteForMessage(v.asString())
                                                : std::string("not a whole number but ") + engine::valueTypeName(v.type()));
            return 0;
        }
        const int v = it->second.asInt();
        // Both limits are allowed values. A width of 7 reports "width 7 outside 1..6" and reads as
        // 0, even though 0 itself lies outside that range.
        if (v < lo || v > hi) {
            report(issues, file, stage, key,
                   std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
                       std::to_string(hi));
            return 0;
        }
        return v;
    }
};

bool isRecord(const engine::Value& entry, const std::string& file, int stage, std::vector<StageIssue>* issues)
{
    if (entry.isMap()) return true;
    report(issues, file, stage, "", std::string("not a dict but ") + engine::valueTypeName(entry.type()));
    return false;
}

bool isRootArray(const engine::Value& root, const std::string& file, std::vector<StageIssue>* issues)
{
    if (root.isArray()) return true;
    report(issues, file, 0, "", std::string("root is not an array but ") + engine::valueTypeName(root.type()));
    return false;
}

std::string baseName(const std::string& path)
{
    // Only a forward slash separates folders here; a path without one is returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

engine::Value cellsToValue(const std::array<int, kLayoutCells>& cells)
{
    engine::ValueMap map;
    // The keys are the plain decimal cell indices, the same form readNumberRecord looks up.
    for (int i = 0; i < kLayoutCells; ++i) map[std::to_string(i)] = cells[static_cast<std::size_t>(i)];
    return map;
}

} // namespace

std::string stageFileName(int fileNumber) { return "STAGES_" + std::to_string(fileNumber) + ".plist"; }

StageRecord readStageRecord(const engine::Value& entry, const std::string& file, int stage,
                            std::vector<StageIssue>* issues)
{
    StageRecord record;
    // An entry that is not a dict still yields a default record, so the caller keeps one record
    // per entry.
    if (!isRecord(entry, file, stage, issues)) return record;
    const Reader reader{entry.asMap(), file, stage, issues};
    // The level may be any 32-bit integer, so the limits passed here reject nothing in that range.
    record.level = reader.read(kLevelKey, INT32_MIN, INT32_MAX, "level", true);
    // Width and height are stored before the cell loop because inGoal is asked on this same
    // record. Cells it excludes are not read, so a bad value there raises no issue.
    record.width = reader.read(kWidthKey, 1, kBoardCells, "width", true);
    record.height = reader.read(kHeightKey, 1, kBoardCells, "height", true);
    for (int x = 0; x < kBoardCells; ++x)
        for (int y = 0; y < kBoardCells; ++y)
            if (record.inGoal(x, y))
                record.cells[static_cast<std::size_t>(cellIndex(x, y))] =
                    reader.read(cellKey(x, y), 0, kColorCount, "colour", true);
    return record;
}

namespace {

// Every entry of a root array through `readOne`, stage numbers from 1.
template <class Record>
std::vector<Record> readAll(const engine::Value& root, const std::string& file, std::vector<StageIssue>* issues,
                            Record (*readOne)(const engine::Value&, const std::string&, int, std::vector<StageIssue>*))
{
    std::vector<Record> records;
    if (!isRootArray(root, file, issues)) return records;
    int stage = 0;
    // The stage number rises for every entry, bad ones included, so record i belongs to stage i +
    // 1 and later stages do not slip forward.
    for (const engine::Value& entry : root.asArray()) records.push_back(readOne(entry, file, ++stage, issues));
    return records;
}

} // namespace

std::vector<StageRecord> readStageRecords(const engine::Value& root, const std::string& file,
                                          std::vector<StageIssue>* issues)
{
    // The record type is deduced from the function passed in, so both kinds of list share one
    // loop.
    return readAll(root, file, issues, &readStageRecord);
}

NumberRecord readNumberRecord(const engine::Value& entry, const std::string& file, int stage,
                              std::vector<StageIssue>* issues)
{
    NumberRecord record;
    if (!isRecord(entry, file, stage, issues)) return record;
    const Reader reader{entry.asMap(), file, stage, issues};
    for (int i = 0; i < kLayoutCells; ++i) {
        const std::string key = std::to_string(i);
        // Notes that the key exists, whatever its value, so a cell written as 0 or rejected can be
        // told from one that was absent.
        record.present[static_cast<std::size_t>(i)] = entry.asMap().count(key) > 0;
        record.cells[static_cast<std::size_t>(i)] = reader.read(key, 0, kMaxCubeNumber, "number", false);
    }
    return record;
}

std::vector<NumberRecord> readNumberRecords(const engine::Value& root, const std::string& file,
                                            std::vector<StageIssue>* issues)
{
    return readAll(root, file, issues, &readNumberRecord);
}

namespace {

engine::Value loadRoot(const std::string& path, std::vector<StageIssue>* issues)
{
    engine::Value root = engine::PlistReader::readPath(path);
    // The issue carries the base name as its file and the full path in its message.
    if (root.isNull()) report(issues, baseName(path), 0, "", "missing or unreadable (" + path + ")");
    return root;
}

} // namespace

std::vector<StageRecord> loadStageRecords(const std::string& path, std::vector<StageIssue>* issues)
{
    const engine::Value root = loadRoot(path, issues);
    // Returns before readStageRecords sees the null root, which would add a second issue about the
    // root not being an array.
    if (root.isNull()) return {};
    return readStageRecords(root, baseName(path), issues);
}

std::vector<NumberRecord> loadNumberRecords(const std::string& path, std::vector<StageIssue>* issues)
{
    const engine::Value root = loadRoot(path, issues);
    if (root.isNull()) return {};
    return readNumberRecords(root, baseName(path), issues);
}

engine::Value stageRecordsToValue(const std::vector<StageRecord>& records)
{
    engine::ValueVector out;
    for (const StageRecord& record : records) {
        // cellsToValue supplies the dict with the cell keys, and the three stage keys are then
        // added to that same dict.
        engine::Value entry = cellsToValue(record.cells);
        entry.map()[kLevelKey] = record.level;
        entry.map()[kWidthKey] = record.width;
        entry.map()[kHeightKey] = record.height;
        out.push_back(std::move(entry));
    }
    return out;
}

engine::Value numberRecordsToValue(const std::vector<NumberRecord>& records)
{
    engine::ValueVector out;
    // The present flags are not written. A key that was absent is saved as 0, so reading the
    // result back marks every cell as present.
    for (const NumberRecord& record : records) out.push_back(cellsToValue(record.cells));
    return out;
}

} // namespace rules
