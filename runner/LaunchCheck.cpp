/*
 * Refuses a launch whose asset folder is missing or whose requested stage does not exist. Both
 * checks return the message itself, and an empty string means go ahead. The folder check comes
 * first; the stage check then reads the files under that folder's data directory, and only when a
 * stage was asked for.
 */
#include "runner/LaunchCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/base/PlistReader.h"
#include "puzzle/GameTypes.h"
#include "puzzle/rules/StageFile.h"

namespace runner {

namespace {

namespace fs = std::filesystem;

// Indexed by the mode number, so it may be read only after the mode's range check.
constexpr const char* kModeNames[] = {"easy", "normal", "hard"};
constexpr int kEasyStageFile = 1;
constexpr int kStageFile = 2;
constexpr int kNumberFile = 3;

// Entries of the root array of one stage file; nothing when it cannot be
// read as a property list with an array at its root.
std::optional<int> entriesOf(const fs::path& file)
{
    const engine::Value root = engine::PlistReader::readPath(file.string());
    if (!root.isArray()) return std::nullopt;
    return static_cast<int>(root.asArray().size());
}

} // namespace

std::string checkAssetFolder(const std::string& root, bool given)
{
    std::error_code ec;
    // The error_code form reports trouble through the status instead of throwing.
    const auto status = fs::status(root, ec);
    const std::string named = given ? "--assets " + root : "the asset folder " + root;
    const char* hint = given ? "" : " (build the assets target, or name a folder with --assets DIR)";
    if (!fs::exists(status)) return named + ": no such folder" + hint;
    if (!fs::is_directory(status)) return named + ": not a folder" + hint;
    return "";
}

std::string checkPlayStage(const std::string& root, int mode, int stage)
{
    const std::string request = "--play " + std::to_string(mode) + " " + std::to_string(stage) + ": ";
    if (mode < GameModeEasy || mode > GameModeHard) return request + "no such mode (0 easy, 1 normal, 2 hard)";
    const fs::path data = fs::path(root) / "data";
    // Hard mode needs two files, since each of its stages has a stage and a number record.
    std::vector<int> files = {mode == GameModeEasy ? kEasyStageFile : kStageFile};
    if (mode == GameModeHard) files.push_back(kNumberFile);
    const std::string modeName = kModeNames[mode];
    int count = -1;
    for (int number : files) {
        const fs::path file = data / rules::stageFileName(number);
        const auto entries = entriesOf(file);
        if (!entries) return request + "cannot read the stages of " + modeName + " from " + file.string();
        // The shorter file sets the count: 40 stages with 35 number records give 35. The -1 marks
        // that no file has been read yet.
        count = count < 0 ? *entries : std::min(count, *entries);
    }
    // Kept apart from the range message, which would otherwise offer stages 1..0.
    if (count == 0) return request + modeName + " has no stages";
    if (stage < 1 || stage > count)
        return request + modeName + " has stages 1.." + std::to_string(count) + ", not " + std::to_string(stage);
    return "";
}

} // namespace runner
