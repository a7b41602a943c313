// Hostile command lines, scripts and files given to the real binaries.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/PlistWriter.h"
#include "engine/base/Value.h"
#include "tests/engine_base/CaseName.h"
#include "tests/engine_base/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One refused call: the tool, its arguments, the exit status and a piece of text its output must
// contain. The label names the test.
struct BadInput {
    const char* label;
    const char* tool; // SLIDORA_RUNNER_PATH or STAGETOOL_PATH
    // Arguments; "{tmp}" is the case's folder of fixtures, "{data}" the
    // shipped stage files.
    std::vector<std::string> args;
    int status;
    const char* message; // the line that must be printed
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.label; }
};

const char* const kRunner = SLIDORA_RUNNER_PATH;
const char* const kStagetool = STAGETOOL_PATH;

// Arguments for a run without a window. They always name {tmp}/out as the output folder, which is
// the folder the test later checks was never created.
std::vector<std::string> headless(const std::string& script, std::vector<std::string> extra = {})
{
    std::vector<std::string> args = {"--headless", "--script", script, "--out", "{tmp}/out"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::string replaced(std::string text, const std::string& tmp)
{
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{tmp}", tmp}, {"{data}", SLIDORA_STAGE_DATA}}) {
        // The search starts again from the beginning after each replacement, so it ends only
        // because the inserted path does not contain the placeholder itself.
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, key.size(), value);
    }
    return text;
}

// Inside single quotes the shell takes everything literally except the quote itself, which has to
// be closed, escaped and reopened: it's becomes 'it'\''s'.
std::string quotedForShell(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {
protected:
    void SetUp() override
    {
        // The bad command is on the second line, so the message has to count lines and not just
        // say 1.
        dir.write("wait.script", "frames 1\nwait 1e9\n");
        // One more than the largest 32-bit int.
        dir.write("frames.script", "frames 2147483648\n");
        // This is 2 to the power 32, which would turn into 0 if it were cut to 32 bits.
        dir.write("steps.script", "drag 0 10 10 20 20 4294967296\n");
        // The largest float is about 3.4e38, so this value fits a double but not a float.
        dir.write("far.script", "tap 1e39 10\n");
        dir.write("inf.script", "down 0 inf 10\n");
        // The padding sits in a comment, so the length of the line is its only fault.
        dir.write("line.script", "frames 1 # " + std::string(5000, '=') + "\n");
        dir.write("ok.script", "frames 1\n");
        dir.write("empty.txt", "# no stages at all\n");
        // Not a real plist, just a known text that shows afterwards whether a refused build
        // touched the file.
        dir.write("built/STAGES_1.plist", "earlier build");
        writeHugeValueStages();
        writeStageCounts();
    }

    // assets/data with 2 easy stages, 3 normal ones and 2 number records
    // (hard plays 2); the runner only counts them.
    void writeStageCounts() const
    {
        const int counts[] = {2, 3, 2};
        for (int file = 1; file <= 3; ++file) {
            // Empty maps are enough, since only the number of records matters here: the normal
            // file gets three, and stage 999 is answered with 1..3.
            const engine::ValueVector records(static_cast<std::size_t>(counts[file - 1]), engine::Value(engine::ValueMap{}));
            dir.write("assets/data/STAGES_" + std::to_string(file) + ".plist",
                      engine::PlistWriter::toXml(engine::Value(records)));
        }
    }

    // Stage files whose only easy stage holds a bad value of one megabyte.
    void writeHugeValueStages() const
    {
        // 1048576 sevens and an x make 1048577 bytes, the length the expected message reports. The
        // x at the end keeps the value from being a whole number.
        engine::ValueMap stage = {{"LEVEL", 1}, {"WIDTH", 1}, {"HEIGHT", 1}, {"5", std::string(1 << 20, '7') + "x"}};
        const std::string stages = engine::PlistWriter::toXml(engine::Value(engine::ValueVector{engine::Value(stage)}));
        for (const char* file : {"huge/STAGES_1.plist", "huge/STAGES_2.plist"}) dir.write(file, stages);
        dir.write("huge/STAGES_3.plist", engine::PlistWriter::toXml(engine::Value(engine::ValueVector{})));
    }

    // Made anew for each case, so the check for leftover files sees only what this case's tool
    // did.
    slidora_test::TempDir dir;
};

// Runs `tool` with `args`; its exit status and everything it printed.
std::pair<int, std::string> run(const char* tool, const std::vector<std::string>& args, const std::string& tmp)
{
    std::string command = quotedForShell(tool);
    for (const std::string& arg : args) command += " " + quotedForShell(replaced(arg, tmp));
    // popen gives back standard output only, so errors are merged into it.
    command += " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // A pipe that cannot be opened gives status -1, which no case expects, and the text then
    // explains the failure.
    if (!pipe) return {-1, "cannot start " + command};
    char buf[4096];
    // Reads to the end before closing, so a tool with a lot to print is not stopped by a full
    // pipe.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    const int raw = pclose(pipe);
    // The raw value is a wait status, not an exit code. An abnormal end gives -1, so it cannot be
    // mistaken for a refusal with 1 or 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

TEST_P(BadInputTest, IsRefusedWithALineNamingTheFault)
{
    const BadInput& c = GetParam();
    const auto [status, output] = run(c.tool, c.args, dir.path());
    EXPECT_EQ(status, c.status) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    // Short lines: no hostile value is echoed in full.
    std::istringstream lines(output);
    // The limit holds for each line of output, not just the message. It is what makes the megabyte
    // value a real test: the tool has to shorten it.
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
    // Nothing is written: no output folder, the earlier build untouched.
    EXPECT_FALSE(fs::exists(dir.path("out")));
    std::ifstream earlier(dir.path("built/STAGES_1.plist"));
    std::ostringstream kept;
    kept << earlier.rdbuf();
    EXPECT_EQ(kept.str(), "earlier build");
    // The seeded file covers overwriting; this one covers a build that skipped the first file but
    // wrote the next.
    EXPECT_FALSE(fs::exists(dir.path("built/STAGES_2.plist")));
}

// Status 2 marks a command line or script that was turned down, status 1 a stage tool command that
// began its work and then failed. Messages are matched as parts of the output, so those that
// depend on the shipped stage files stop before the count, as in "stages 1..".
const BadInput kCases[] = {
    // The runner's command line, checked against the stage files before the launch.
    {"no_such_mode", kRunner, headless("{tmp}/ok.script", {"--play", "7", "1"}), 2,
     "slidora: --play: MODE is 0 (easy), 1 (normal) or 2 (hard), not \"7\""},
    {"no_such_stage", kRunner, headless("{tmp}/ok.script", {"--assets", "{tmp}/assets", "--play", "1", "999"}), 2,
     "slidora: --play 1 999: normal has stages 1..3, not 999"},
    {"stage_past_hard", kRunner, headless("{tmp}/ok.script", {"--assets", "{tmp}/assets", "--play", "2", "3"}), 2,
     "slidora: --play 2 3: hard has stages 1..2, not 3"},
    {"shipped_stage_past_easy", kRunner, {"--play", "0", "999"}, 2, "slidora: --play 0 999: easy has stages 1.."},
    {"mode_not_a_number", kRunner, {"--play", "x"}, 2, "slidora: --play: MODE is 0 (easy), 1 (normal) or 2 (hard), not \"x\""},
    {"stage_missing", kRunner, {"--play", "1", "--headless"}, 2, "slidora: --play 1: STAGE is missing"},
    {"lowest_stage", kRunner, {"--play", "1", "-2147483648"}, 2, "STAGE is a stage number of 1 or more, not \"-2147483648\""},
    {"missing_assets", kRunner, headless("{tmp}/ok.script", {"--assets", "{tmp}/nowhere"}), 2, "/nowhere: no such folder"},
    {"assets_not_a_folder", kRunner, headless("{tmp}/ok.script", {"--assets", "{tmp}/ok.script"}), 2,
     "/ok.script: not a folder"},
    {"assets_without_stages", kRunner, headless("{tmp}/ok.script", {"--assets", "{tmp}", "--play", "0", "1"}), 2,
     "--play 0 1: cannot read the stages of easy from"},
    // Scripts.
    {"script_is_a_folder", kRunner, headless("{tmp}"), 2, ": a folder, not a script"},
    {"script_never_ends", kRunner, headless("/dev/zero"), 2, "slidora: /dev/zero: the script is larger than 1048576 bytes"},
    {"line_too_long", kRunner, headless("{tmp}/line.script"), 2, "line.script:1: the line is longer than 4096 bytes"},
    {"wait_too_long", kRunner, headless("{tmp}/wait.script"), 2, "wait.script:2: wait: SECONDS must be a number from 0 to 3600"},
    {"frames_wrap_an_int", kRunner, headless("{tmp}/frames.script"), 2, "frames.script:1: frames: N must be a whole number"},
    {"steps_wrap_an_int", kRunner, headless("{tmp}/steps.script"), 2, "steps.script:1: drag: STEPS must be a whole number"},
    {"position_past_a_float", kRunner, headless("{tmp}/far.script"), 2, "far.script:1: tap: X and Y must be finite numbers"},
    {"position_infinite", kRunner, headless("{tmp}/inf.script"), 2, "inf.script:1: down: X and Y must be finite numbers"},
    // The stage tool.
    {"solve_negative_stage", kStagetool, {"solve", "{data}", "--stage", "-3"}, 2,
     "stagetool: --stage wants a stage number of 1 or more, not \"-3\""},
    {"solve_stage_nowhere", kStagetool, {"solve", "{data}", "--stage", "999"}, 1, "solve: no stage 999 to solve (stages: easy 1.."},
    {"solve_endless_seeds", kStagetool, {"solve", "{data}", "--seeds", "2147483647"}, 2,
     "stagetool: --seeds wants a number of seeds 1..1000, not \"2147483647\""},
    {"solve_seeds_past_the_last", kStagetool, {"solve", "{data}", "--seeds", "2", "--first-seed", "4294967295"}, 2,
     "--first-seed 4294967295 with --seeds 2 runs past the last seed, 4294967295"},
    {"solve_misspelt_flag", kStagetool, {"solve", "{data}", "--verbos"}, 2, "stagetool: unknown option \"--verbos\""},
    {"build_empty_source", kStagetool, {"build", "{tmp}/empty.txt", "{tmp}/built"}, 1,
     "build: empty.txt has no easy stages; nothing written"},
    {"lint_huge_value", kStagetool, {"lint", "{tmp}/huge"}, 1,
     "STAGES_1.plist: stage 1: key \"5\": not a whole number: \"7777777777777777777777777777777777777777\"... (1048577 bytes)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, ::testing::ValuesIn(kCases), slidora_test::LabelName());

// Seeds are the deal's unsigned 32-bit seeds: a run may start just below
// 2^31 and go past it (the sanitizer build checks the sum).
TEST(SolveSeeds, RunOnPastTheLargestInt)
{
    // Two seeds from 2147483647 on means 2147483647 and 2147483648, the second of which no longer
    // fits a signed 32-bit int. One easy stage keeps the run small.
    const auto [status, output] =
        run(kStagetool, {"solve", "{data}", "--seeds", "2", "--first-seed", "2147483647", "--mode", "easy", "--stage", "1"},
            "");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("easy 1: "), std::string::npos) << output;
    // The summary must count no failures, so both seeds have to be solved and not merely accepted.
    EXPECT_NE(output.find("solve: 0 unsolved"), std::string::npos) << output;
}

} // namespace
