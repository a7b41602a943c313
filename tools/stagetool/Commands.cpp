/*
 * Turns a list of words into one of five operations on stage files and reports through two
 * streams. The words are split once into an Args, which the chosen command function checks in full
 * before it touches a file. Prove and solve load a Catalogue and then loop over modes and stages;
 * build goes the other way, from a text source to files. A refused command line leaves its reason
 * in Args::error and returns kUsage, and runStagetool is the one place that prints that reason and
 * the usage text.
 */
#include "tools/stagetool/Commands.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/FileSystem.h"
#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"
#include "engine/base/QuotedText.h"
#include "puzzle/rules/BoardText.h"
#include "puzzle/rules/Deal.h"
#include "puzzle/rules/GoalSearch.h"
#include "puzzle/rules/StageFile.h"
#include "tools/stagetool/Catalogue.h"
#include "tools/stagetool/Linter.h"
#include "tools/stagetool/Prover.h"
#include "tools/stagetool/Solver.h"
#include "tools/stagetool/StageSource.h"

namespace stagetool {

namespace {

// Both an exit status and a signal: runStagetool prints the usage text for this value alone, so a
// command that fails for another reason must return 1.
constexpr int kUsage = 2;
// Enough to rate a stage many times over; more would only run for hours.
constexpr int kMaxSeeds = 1000;

// The ranges and defaults are written out by hand, so they have to change together with kMaxSeeds
// and the initialisers of SeedRange.
const char* kUsageText =
    "usage: stagetool lint DIR\n"
    "       stagetool prove DIR [--verbose]\n"
    "       stagetool solve DIR [--seeds N] [--first-seed S] [--mode easy|normal|hard] [--stage N] [--verbose]\n"
    "                             N: 1..1000 (default 3); S: 0..4294967295 (default 1)\n"
    "       stagetool show DIR MODE STAGE [--seed S]\n"
    "       stagetool build SOURCE OUTDIR [--check]\n";

// Positional words and --options of one command.
struct Args {
    // Excludes the command name itself. Commands index this without a bounds check, which is sound
    // only after takesWords has confirmed the count.
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for flags)
    // What is wrong with the command line; a command that returns kUsage
    // says it here.
    std::string error;

    // Refuses options the command does not take (a misspelt flag would
    // otherwise pass unnoticed).
    bool only(std::initializer_list<const char*> known)
    {
        // Names are compared with their leading dashes. An empty `known` list refuses every
        // option, because none_of is true on an empty range.
        for (const auto& o : options) {
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return o.first == k; })) {
                error = "unknown option " + engine::quoteForMessage(o.first);
                return false;
            }
        }
        return true;
    }

    // Tests presence alone, so a repeated flag changes nothing.
    bool flag(const std::string& name) const
    {
        return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == name; });
    }
    std::optional<std::string> value(const std::string& name) const
    {
        // The first of several equal options wins: "--seeds 5 --seeds 9" gives 5. No value means
        // the option was not given, which lets callers keep their defaults.
        for (const auto& o : options)
            if (o.first == name) return o.second;
        return std::nullopt;
    }
};

// `valued` lists the options that take the next word as their value. It is the same for all
// commands, so parsing does not depend on the command; whether an option fits is left to
// Args::only.
Args parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued)
{
    Args out;
    // Index 0 is the command name. An empty list gives an empty Args.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only a double dash marks an option, so "-1" is a positional word and can reach
        // showCommand as a stage number.
        if (a.rfind("--", 0) != 0) {
            out.words.push_back(a);
        } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
            // The next word is taken whatever it looks like: in "--seeds --verbose" the value is
            // "--verbose", which toNumber refuses later. The ++i keeps the value from being read
            // again as a word of its own.
            if (i + 1 >= args.size()) out.error = a + " needs a value";
            else out.options.push_back({a, args[++i]});
        } else {
            // "--seeds=5" lands here as one long name, and Args::only then refuses it as unknown.
            out.options.push_back({a, ""});
        }
    }
    return out;
}

using engine::quoteForMessage;

// All of `text` as a decimal number of type T within lo..hi.
template <class T>
bool toNumber(const std::string& text, T& value, T lo, T hi)
{
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, parsed);
    // from_chars skips no blanks and accepts no plus sign, stops at the first foreign character
    // ("12x" leaves p before the end), and reports overflow through ec. `value` is written only
    // after every test has passed, so a caller's default survives bad input.
    if (text.empty() || ec != std::errc() || p != end || parsed < lo || parsed > hi) return false;
    value = parsed;
    return true;
}

// The value of option `name`, when given, read into `value` within lo..hi;
// false with `args.error` naming the option and the range otherwise.
template <class T>
bool numberOption(Args& args, const char* name, T& value, T lo, T hi, const char* what)
{
    // An absent option counts as success and leaves `value` as the caller set it.
    const auto text = args.value(name);
    if (!text || toNumber(*text, value, lo, hi)) return true;
    // When the upper bound is just the limit of the type, the message names only the lower one:
    // --stage 0 is told "1 or more", while --seeds 0 is told "1..1000".
    const std::string range = hi == std::numeric_limits<T>::max() ? " of " + std::to_string(lo) + " or more"
                                                                  : " " + std::to_string(lo) + ".." + std::to_string(hi);
    args.error = std::string(name) + " wants " + what + range + ", not " + quoteForMessage(*text);
    return false;
}

// The command takes exactly the positional words of `usage` ("DIR MODE STAGE").
bool takesWords(Args& args, const char* command, std::size_t count, const char* usage)
{
    // Commands call this first and join their checks with ||, so the first refusal ends the chain
    // and its message is the one that gets printed.
    if (args.words.size() == count) return true;
    args.error = std::string(command) + " takes " + usage + ", not " + std::to_string(args.words.size()) + " word(s)";
    return false;
}

bool modeWord(Args& args, const std::string& text, _GameMode& mode)
{
    if (parseMode(text, mode)) return true;
    args.error = "the mode is easy, normal or hard, not " + quoteForMessage(text);
    return false;
}

// The order here is the order in which prove and solve print their results.
std::vector<_GameMode> allModes() { return {GameModeEasy, GameModeNormal, GameModeHard}; }

// prove and solve judge the stages as read: with a file missing or a record
// read as zeros they would check nothing, or the wrong goal, and pass.
bool readCleanly(const Catalogue& catalogue, const char* command, std::ostream& out)
{
    // Prints each issue before refusing, so one run shows them all.
    for (const auto& issue : catalogue.readIssues) out << issue.text() << "\n";
    if (!catalogue.readIssues.empty()) {
        out << command << ": the stage files cannot be read as they are; see stagetool lint\n";
        return false;
    }
    // Refuses only when both counts are zero. With stages in just one of the two modes the command
    // goes ahead, and the empty mode adds no lines.
    if (catalogue.stageCount(GameModeEasy) + catalogue.stageCount(GameModeNormal) == 0) {
        out << command << ": no stages to check\n";
        return false;
    }
    return true;
}

int lintCommand(Args& args, std::ostream& out)
{
    // An empty list of known options: lint takes none.
    if (!takesWords(args, "lint", 1, "DIR") || !args.only({})) return kUsage;
    const std::vector<rules::StageIssue> issues = lint(loadCatalogue(args.words[0]));
    for (const auto& issue : issues) out << issue.text() << "\n";
    if (issues.empty()) out << "lint: no faults\n";
    return issues.empty() ? 0 : 1;
}

// A stage that cannot be cleared is counted and the loop goes on, so one run names them all. The
// totals count pairs of stage and mode, so a stage played in both normal and hard counts twice.
int proveCommand(Args& args, std::ostream& out)
{
    if (!takesWords(args, "prove", 1, "DIR") || !args.only({"--verbose"})) return kUsage;
    const Catalogue catalogue = loadCatalogue(args.words[0]);
    if (!readCleanly(catalogue, "prove", out)) return 1;
    int faults = 0;
    int proven = 0;
    for (_GameMode mode : allModes()) {
        for (int stage = 1; stage <= catalogue.stageCount(mode); ++stage) {
            const Proof proof = prove(catalogue.goal(mode, stage), mode);
            if (!proof.clearable) {
                ++faults;
                out << modeName(mode) << " stage " << stage << ": cannot be cleared: " << proof.reason << "\n";
                continue;
            }
            ++proven;
            if (args.flag("--verbose"))
                out << modeName(mode) << " stage " << stage << ": clearable, found at (" << proof.found.x << ", "
                    << proof.found.y << ") on\n"
                    << rules::formatBoard(proof.board, mode == GameModeHard) << "\n";
        }
    }
    out << "prove: " << proven << " stage-modes clearable, " << faults << " not\n";
    return faults == 0 ? 0 : 1;
}

// Replays `moves` on the deal and checks that the game finds the goal after
// the last one and not before: the solver's answer is not taken on trust.
bool replayClears(const rules::GoalPattern& goal, _GameMode mode, CubeTable board, const std::vector<rules::Move>& moves)
{
    // The first move that brings up the goal decides the answer. With three moves and the goal
    // found after the second, i + 1 is 2, not 3, and the replay fails. `board` is the function's
    // own copy, so the caller's deal stays as it was.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        rules::applyMove(board, moves[i]);
        if (rules::findGoal(goal, board, mode)) return i + 1 == moves.size();
    }
    // Reached when no move brought up the goal, and also for an empty move list: a solution
    // without moves does not count as clearing.
    return false;
}

std::string joinMoves(const std::vector<rules::Move>& moves)
{
    // The separator goes in front of each move except the first, which is recognised by the text
    // still being empty.
    std::string text;
    for (const auto& m : moves) text += (text.empty() ? "" : ", ") + rules::describe(m);
    return text;
}

// The seeds of a solve run: S .. S + N - 1, all of them deal seeds.
struct SeedRange {
    // These values stand when the options are left out, since readSeedRange overwrites a field
    // only when its option is given.
    std::uint32_t first = 1;
    int count = 3;
};

bool readSeedRange(Args& args, SeedRange& range)
{
    if (!numberOption(args, "--seeds", range.count, 1, kMaxSeeds, "a number of seeds") ||
        !numberOption(args, "--first-seed", range.first, std::uint32_t{0}, UINT32_MAX, "a seed"))
        return false;
    // The sum is done in 64 bits because it would wrap in 32. First seed 4294967295 with a count
    // of 1 ends exactly on the last seed and passes; a count of 2 gives 4294967296 and is refused.
    if (std::uint64_t{range.first} + static_cast<std::uint64_t>(range.count) - 1 > UINT32_MAX) {
        args.error = "--first-seed " + std::to_string(range.first) + " with --seeds " + std::to_string(range.count) +
                     " runs past the last seed, " + std::to_string(UINT32_MAX);
        return false;
    }
    return true;
}

// --stage N, when given, names a stage that one of the modes has.
bool stageInSomeMode(const Catalogue& catalogue, const std::vector<_GameMode>& modes, int stage, std::ostream& out)
{
    // Zero stands for "no --stage". It cannot come from the user, as numberOption refuses values
    // below 1.
    if (stage == 0) return true;
    std::string counts;
    for (_GameMode mode : modes) {
        // One mode with the stage is enough; the others print no stage line for it. `counts`
        // matters only when all modes lack it.
        if (stage <= catalogue.stageCount(mode)) return true;
        counts += std::string(counts.empty() ? "" : ", ") + modeName(mode) + " 1.." +
                  std::to_string(catalogue.stageCount(mode));
    }
    out << "solve: no stage " << stage << " to solve (stages: " << counts << ")\n";
    return false;
}

// Solves each chosen stage once per seed and prints the move counts on one line per stage, then a
// summary per mode. A failed deal is noted in that line and the run continues, but the exit status
// becomes 1.
int solveCommand(Args& args, std::ostream& out)
{
    if (!takesWords(args, "solve", 1, "DIR") ||
        !args.only({"--seeds", "--first-seed", "--mode", "--stage", "--verbose"}))
        return kUsage;
    SeedRange seeds;
    int onlyStage = 0;
    if (!readSeedRange(args, seeds) || !numberOption(args, "--stage", onlyStage, 1, INT32_MAX, "a stage number"))
        return kUsage;
    std::vector<_GameMode> modes = allModes();
    if (const auto m = args.value("--mode")) {
        _GameMode mode;
        if (!modeWord(args, *m, mode)) return kUsage;
        modes = {mode};
    }
    const Catalogue catalogue = loadCatalogue(args.words[0]);
    if (!readCleanly(catalogue, "solve", out)) return 1;
    if (!stageInSomeMode(catalogue, modes, onlyStage, out)) return 1;
    int failures = 0;
    for (_GameMode mode : modes) {
        std::vector<int> stageMedians;
        int worst = 0, worstStage = 0;
        for (int stage = 1; stage <= catalogue.stageCount(mode); ++stage) {
            if (onlyStage && stage != onlyStage) continue;
            const rules::GoalPattern goal = catalogue.goal(mode, stage);
            std::vector<int> counts;
            out << modeName(mode) << " " << stage << ":";
            for (int s = 0; s < seeds.count; ++s) {
                // Cannot wrap, because readSeedRange has already checked that the last seed of the
                // run fits.
                const std::uint32_t seed = seeds.first + static_cast<std::uint32_t>(s);
                const CubeTable deal = rules::dealStage(goal, mode, seed).board;
                const Solution solution = solve(goal, mode, deal);
                // The replay starts from the same deal the solver was given. It runs only for a
                // solved answer, so the message below can tell a solver failure from a replay that
                // does not clear.
                if (!solution.solved || !replayClears(goal, mode, deal, solution.moves)) {
                    ++failures;
                    out << " FAILED(seed " << seed << ": " << (solution.solved ? "replay does not clear" : solution.failure)
                        << ")";
                    continue;
                }
                counts.push_back(static_cast<int>(solution.moves.size()));
                out << " " << solution.moves.size();
                if (args.flag("--verbose")) out << " [" << joinMoves(solution.moves) << "]";
            }
            // Failed seeds are not in `counts`, so medians and the worst case cover solved deals
            // only. A stage with no solved deal adds nothing to the summary.
            if (!counts.empty()) {
                std::sort(counts.begin(), counts.end());
                // For an even count this is the upper of the two middle values: sorted 3, 5, 8, 9
                // has index 4 / 2 = 2 and gives 8.
                stageMedians.push_back(counts[counts.size() / 2]);
                // Strictly greater, so on a tie the earliest stage keeps the title.
                if (counts.back() > worst) worst = counts.back(), worstStage = stage;
            }
            out << " moves\n";
        }
        std::sort(stageMedians.begin(), stageMedians.end());
        // The figure printed is a median of the stage medians, so each stage weighs the same
        // however many of its seeds were solved.
        if (!stageMedians.empty())
            out << modeName(mode) << ": median " << stageMedians[stageMedians.size() / 2] << " moves over "
                << stageMedians.size() << " stages, worst " << worst << " (stage " << worstStage << ")\n";
    }
    out << "solve: " << failures << " unsolved\n";
    return failures == 0 ? 0 : 1;
}

int showCommand(Args& args, std::ostream& out, std::ostream& err)
{
    _GameMode mode;
    int stage = 0;
    std::uint32_t seed = 0;
    if (!takesWords(args, "show", 3, "DIR MODE STAGE") || !args.only({"--seed"}) ||
        !modeWord(args, args.words[1], mode))
        return kUsage;
    // The whole int range is let through here. A number that is no stage, such as 0, then gets the
    // message with the real range and status 1, while text that is no number is a usage error.
    if (!toNumber(args.words[2], stage, INT32_MIN, INT32_MAX)) {
        args.error = "STAGE is a whole number, not " + quoteForMessage(args.words[2]);
        return kUsage;
    }
    if (!numberOption(args, "--seed", seed, std::uint32_t{0}, UINT32_MAX, "a seed")) return kUsage;
    const Catalogue catalogue = loadCatalogue(args.words[0]);
    if (stage < 1 || stage > catalogue.stageCount(mode)) {
        err << "stagetool: " << modeName(mode) << " has stages 1.." << catalogue.stageCount(mode) << ", not " << stage << "\n";
        return 1;
    }
    const rules::GoalPattern goal = catalogue.goal(mode, stage);
    out << modeName(mode) << " stage " << stage << ": " << goal.width << " x " << goal.height << " goal, "
        << goal.colouredCount() << " cubes\n"
        << rules::formatGoal(goal, mode == GameModeHard) << "\n";
    // Asks whether the option was given, not what it holds, because 0 is a valid seed as well as
    // the initial value.
    if (args.value("--seed")) {
        const rules::Deal deal = rules::dealStage(goal, mode, seed);
        out << "deal of seed " << seed;
        // The first shuffle is not a redeal, hence the + 1: two redeals are shown as three
        // shuffles.
        if (deal.redeals > 0) out << " (shuffled " << deal.redeals + 1 << " times: the goal was on the board)";
        out << ":\n" << rules::formatBoard(deal.board, mode == GameModeHard) << "\n";
        // Searches the final board itself, so the line printed holds whether or not the redeals
        // got rid of the goal.
        if (const auto at = rules::findGoal(goal, deal.board, mode))
            out << "the goal is on this board at (" << at->x << ", " << at->y << ")\n";
        else
            out << "the goal is not on this board\n";
    }
    return 0;
}

bool writeCatalogue(const Catalogue& c, const std::string& dir)
{
    // The && chain stops at the first write that fails, and files written before it keep their new
    // content.
    return engine::PlistWriter::writePath(rules::stageRecordsToValue(c.easy), dir + "/" + c.easyFile) &&
           engine::PlistWriter::writePath(rules::stageRecordsToValue(c.normal), dir + "/" + c.normalFile) &&
           engine::PlistWriter::writePath(rules::numberRecordsToValue(c.numbers), dir + "/" + c.numbersFile);
}

// Files whose content differs from what the source gives.
std::vector<std::string> staleFiles(const Catalogue& c, const std::string& dir)
{
    std::vector<std::string> stale;
    const std::pair<std::string, engine::Value> expected[] = {
        {c.easyFile, rules::stageRecordsToValue(c.easy)},
        {c.normalFile, rules::stageRecordsToValue(c.normal)},
        {c.numbersFile, rules::numberRecordsToValue(c.numbers)},
    };
    // Compares parsed values, not bytes, so a file that is only laid out differently is not stale.
    for (const auto& [file, value] : expected)
        if (!(engine::PlistReader::readPath(dir + "/" + file) == value)) stale.push_back(file);
    return stale;
}

// The source is parsed and checked completely before the output directory is used, so a source
// with errors changes no file. With --check nothing is written at all.
int buildCommand(Args& args, std::ostream& out, std::ostream& err)
{
    if (!takesWords(args, "build", 2, "SOURCE OUTDIR") || !args.only({"--check"})) return kUsage;
    const auto text = engine::FileSystem::readPath(args.words[0]);
    if (!text) {
        err << "stagetool: cannot read " << args.words[0] << "\n";
        return 1;
    }
    Catalogue catalogue;
    std::vector<std::string> errors;
    // Messages use the bare file name: "a/b/stages.txt" becomes "stages.txt". Without a slash
    // find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole word.
    const std::string name = args.words[0].substr(args.words[0].find_last_of('/') + 1);
    if (!parseStageSource(*text, name, catalogue, errors)) {
        for (const auto& e : errors) out << e << "\n";
        return 1;
    }
    // Files with no stages would leave a mode with nothing to play (lint
    // calls that a fault): such a source writes nothing.
    if (catalogue.easy.empty() || catalogue.normal.empty()) {
        out << "build: " << name << " has no " << (catalogue.easy.empty() ? "easy" : "normal")
            << " stages; nothing written\n";
        return 1;
    }
    // Comes after the source checks, so a faulty source fails with and without --check.
    if (args.flag("--check")) {
        const auto stale = staleFiles(catalogue, args.words[1]);
        for (const auto& file : stale) out << file << ": differs from " << name << "; run stagetool build\n";
        if (stale.empty()) out << "build: the files match " << name << "\n";
        return stale.empty() ? 0 : 1;
    }
    if (!writeCatalogue(catalogue, args.words[1])) {
        err << "stagetool: cannot write the stage files into " << args.words[1] << "\n";
        return 1;
    }
    out << "build: " << catalogue.easy.size() << " easy and " << catalogue.normal.size() << " normal/hard stages written\n";
    return 0;
}

} // namespace

int runStagetool(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err)
{
    // The first element is the command, not a program name; in-process callers must leave the
    // program name out.
    const std::string command = argv.empty() ? "" : argv[0];
    // Every option read through Args::value has to be in this list. If one were missing, its value
    // would end up among the positional words and takesWords would refuse the command.
    Args args = parseArgs(argv, {"--seeds", "--first-seed", "--mode", "--stage", "--seed"});
    // Starting from kUsage makes a parse error, an unknown command and an empty command line all
    // end in the usage text without a branch of their own.
    int status = kUsage;
    if (args.error.empty()) {
        if (command == "lint") status = lintCommand(args, out);
        else if (command == "prove") status = proveCommand(args, out);
        else if (command == "solve") status = solveCommand(args, out);
        else if (command == "show") status = showCommand(args, out, err);
        else if (command == "build") status = buildCommand(args, out, err);
        else if (!command.empty()) args.error = "unknown command " + quoteForMessage(command);
    }
    // With no command there is no error to name, so the usage text appears alone; the status is
    // still 2.
    if (status == kUsage) err << (args.error.empty() ? "" : "stagetool: " + args.error + "\n") << kUsageText;
    return status;
}

} // namespace stagetool
