/*
 * Tests the two text inputs of the runner: its script language and its command line. Scripts go in
 * as whole text, as a file, or as single lines from a stream, and come out as a list of commands
 * or an error that starts with the source name. Option lists come out as filled fields or as no
 * value plus an explanation. Tables of bad inputs drive the parameterized suites, which search for
 * a part of the message, while the tests of size bounds and quoting compare it whole.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner/RunnerOptions.h"
#include "runner/Script.h"

namespace runner {
namespace {

using Kind = ScriptCommand::Kind;

// Commands are indexed from 0 in script order, so c[7] is the drag and c[12] is quit. Inserting a
// line in the script shifts the later indices and the expected total.
TEST(ScriptParse, ReadsEveryCommandWithItsLine)
{
    const auto parsed = Script::parse("# comment\n"
                                      "\n"
                                      "wait 0.5   # trailing comment\n"
                                      "frames 3\n"
                                      "down 1 10 20\n"
                                      "move 1 11.5 -2\n"
                                      "up 1 12 22\n"
                                      "cancel 2\n"
                                      "tap 5 6\n"
                                      "drag 0 1 2 3 4 5\n"
                                      "screenshot shots/a.png\n"
                                      "dump tree.json\n"
                                      "background\nforeground\nquit\n"
                                      "key escape\nkey shift+left\nfocus-lost\n"
                                      "dump -\nmemory\n",
                                      "s");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 18u);
    const auto& c = parsed.commands;
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[3].kind, Kind::Move);
    EXPECT_EQ(c[3].id, 1);
    EXPECT_EQ(c[3].from, engine::Vec2(11.5f, -2.f));
    // The arguments of "drag 0 1 2 3 4 5" are finger 0, start (1, 2), end (3, 4) and 5 steps; the
    // steps land in count, the field that also holds the number of frames.
    EXPECT_EQ(c[7].kind, Kind::Drag);
    EXPECT_EQ(c[7].to, engine::Vec2(3, 4));
    EXPECT_EQ(c[7].count, 5);
    EXPECT_EQ(c[8].file, "shots/a.png");
    EXPECT_EQ(c[12].kind, Kind::Quit);
    EXPECT_EQ(c[13].kind, Kind::Key);
    EXPECT_EQ(c[13].key, engine::KeyCode::Escape);
    EXPECT_FALSE(c[13].shift);
    EXPECT_EQ(c[14].key, engine::KeyCode::Left);
    EXPECT_TRUE(c[14].shift);
    EXPECT_EQ(c[15].kind, Kind::FocusLost);
    EXPECT_EQ(c[16].kind, Kind::Dump);
    // A lone "-" is accepted as a target for dump, although other dump names must end in .json.
    // The bad-line table shows that screenshot refuses it.
    EXPECT_EQ(c[16].file, Script::kStandardStream);
    EXPECT_EQ(c[17].kind, Kind::Memory);
}

struct BadLine {
    const char* text;
    const char* expected; // part of the error
};

// Runs one test per BadLine, so a failure points at a single input.
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, NameTheLineAndTheFault)
{
    const auto parsed = Script::parse(std::string("frames 1\n") + GetParam().text + "\nquit\n", "my.script");
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find("my.script:2: "), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find(GetParam().expected), std::string::npos) << parsed.error;
}

// Several numbers are picked for how they could slip through a conversion. 2147483648 is one more
// than a 32-bit int holds, and 4294967297 is 2^32 + 1, which would become a valid 1 if cut to 32
// bits. 1e39 fits a double but not a float, and 1e400 fits neither. "1s" and "2.5" start with a
// valid number, so the whole word must be checked.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command \"jump\""}, BadLine{"wait", "takes 1 argument(s): SECONDS"},
                      BadLine{"wait -1", "SECONDS must be a number from 0 to 3600"},
                      BadLine{"wait 1s", "SECONDS must be a number"},
                      BadLine{"wait 1e9", "SECONDS must be a number from 0 to 3600"},
                      BadLine{"wait nan", "SECONDS must be a number"}, BadLine{"frames 2.5", "whole number"},
                      BadLine{"frames 2147483648", "N must be a whole number from 0 to 216000"},
                      BadLine{"frames 216001", "N must be a whole number from 0 to 216000"},
                      BadLine{"down 12 1 1", "finger number 0..9"},
                      BadLine{"tap 1 nan", "X and Y must be finite numbers"},
                      BadLine{"tap inf 1", "X and Y must be finite numbers"},
                      BadLine{"move 0 1e39 1", "X and Y must be finite numbers from -1000000 to 1000000"},
                      BadLine{"up 0 1 -1e400", "X and Y must be finite numbers"},
                      BadLine{"drag 0 1 1 2 2 0", "STEPS must be a whole number from 1 to 216000"},
                      BadLine{"drag 0 1 1 2 2 4294967297", "STEPS must be a whole number from 1 to 216000"},
                      BadLine{"drag 0 1 1 2e7 2 5", "X and Y must be finite numbers"},
                      BadLine{"tap 1e95 1", "X and Y must be finite numbers"}, // beyond a float
                      BadLine{"drag 0 5 1 1 -1e39 1", "X and Y must be finite numbers"},
                      BadLine{"screenshot ../escape.png", "relative, without \"..\""},
                      BadLine{"screenshot /tmp/abs.png", "relative"},
                      BadLine{"dump tree.txt", "must end in .json"}, BadLine{"quit now", "takes 0 argument(s)"},
                      BadLine{"screenshot -", "must end in .png"}, BadLine{"memory all", "takes 0 argument(s)"},
                      BadLine{"key", "takes 1 argument(s): NAME"},
                      BadLine{"key f11", "NAME must be one of escape, enter, space, left, right, up, down"},
                      BadLine{"key shift+", "each also as shift+NAME"}, BadLine{"key ctrl+up", "NAME must be"},
                      BadLine{"focus-lost 1", "takes 0 argument(s)"}));

TEST(ScriptParse, AnUnreadableFileIsAnError)
{
    const auto parsed = Script::load("/nonexistent/dir/x.script");
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find("cannot be read"), std::string::npos);
}

// The largest accepted numbers are the bounds themselves.
TEST(ScriptParse, TheBoundsThemselvesAreAccepted)
{
    // -1e6 and 1e6 are the coordinate limits, 3600 the limit for seconds and 216000 the one for
    // frames and steps. One step more, as in "frames 216001", is refused in the table above.
    const auto parsed = Script::parse("wait 3600\nframes 216000\ndrag 0 -1e6 1e6 1e6 -1e6 216000\n", "s");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.commands[1].count, 216000);
    EXPECT_EQ(parsed.commands[2].from, engine::Vec2(-1e6f, 1e6f));
}

// A script or a line past its bound is refused, whatever it holds: an
// endless source such as /dev/zero stops at the first byte too many.
TEST(ScriptParse, ScriptsAndLinesHaveABound)
{
    // The 10 bytes of "frames 1 #" come on top of kMaxLineBytes, so the line is too long although
    // nearly all of it is a comment. Length is judged on the raw line, before comments are
    // dropped.
    const std::string longLine = "frames 1 #" + std::string(Script::kMaxLineBytes, 'x') + "\n";
    auto parsed = Script::parse("frames 1\n" + longLine, "s");
    EXPECT_EQ(parsed.error, "s:2: the line is longer than 4096 bytes");

    const std::string line = "frames 1\n";
    // Whole 9-byte lines are added until the text passes the bound: 116509 lines make 1048581
    // bytes. No single line is at fault, so the expected error has no line number.
    std::string big;
    while (big.size() <= Script::kMaxBytes) big += line;
    parsed = Script::parse(big, "s");
    EXPECT_EQ(parsed.error, "s: the script is larger than 1048576 bytes");
    // Cuts back to the largest whole number of lines within the bound. 1048576 % 9 is 4, which
    // leaves 1048572 bytes, or 116508 complete lines, and so no broken command at the end.
    big.resize(Script::kMaxBytes - Script::kMaxBytes % line.size());
    EXPECT_TRUE(Script::parse(big, "s").ok());

    EXPECT_EQ(Script::load("/dev/zero").error, "/dev/zero: the script is larger than 1048576 bytes");
    EXPECT_EQ(Script::load("/").error, "/: a folder, not a script");
}

// A pipe is read a line at a time, each without its newline; a line with no
// end is read no further than one byte past the bound, so it is refused.
TEST(ScriptParse, AStreamIsReadALineAtATime)
{
    // Covers a blank line, a line ending in "\r\n" and a last line with no newline. The carriage
    // return stays in the string that readLine returns.
    std::istringstream in("frames 1\n\ndump -\r\nquit");
    std::string line;
    std::vector<std::string> lines;
    while (Script::readLine(in, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"frames 1", "", "dump -\r", "quit"}));

    ScriptParse parsed;
    // parseLine has to tolerate the trailing "\r" that readLine left. The caller passes the line
    // number, and the command is appended to the result it is given.
    EXPECT_TRUE(Script::parseLine(lines[2], 3, "-", parsed)) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].line, 3);

    std::istringstream endless(std::string(3 * Script::kMaxLineBytes, 'x'));
    ASSERT_TRUE(Script::readLine(endless, line));
    // One byte past the bound is enough for parseLine to see that the line is too long, so 4097 of
    // the 12288 bytes are taken.
    EXPECT_EQ(line.size(), Script::kMaxLineBytes + 1);
    EXPECT_FALSE(Script::parseLine(line, 1, "-", parsed));
    EXPECT_EQ(parsed.error, "-:1: the line is longer than 4096 bytes");
}

// A hostile word is quoted short, with its control bytes shown.
TEST(ScriptParse, AnUnknownCommandIsQuotedShort)
{
    // The escape sequence adds 4 bytes to the 3000 letters, hence 3004. The quote stops after 40
    // letters, so the control byte is not reached here; the next check covers a short word, where
    // byte 1 is shown as the four characters \x01.
    const auto parsed = Script::parse(std::string(3000, 'z') + "\x1b[2J\n", "s");
    EXPECT_EQ(parsed.error, "s:1: unknown command \"" + std::string(40, 'z') + "\"... (3004 bytes)");
    EXPECT_EQ(Script::parse("ju\x01mp\n", "s").error, "s:1: unknown command \"ju\\x01mp\"");
}

struct OptionCase {
    std::vector<std::string> args;
    const char* error; // "" = accepted
};

// Runs one test per argument list, in a suite that the instantiation prefixes with CommandLines/.
class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, AcceptOrExplain)
{
    std::string error;
    const auto parsed = RunnerOptions::parse(GetParam().args, error);
    // An empty expected text selects the accepting branch. It needs its own test, because find("")
    // matches at position 0 in whatever message comes back.
    if (*GetParam().error == '\0') {
        EXPECT_TRUE(parsed.has_value()) << error;
    } else {
        EXPECT_FALSE(parsed.has_value());
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    }
}

// "--play 1 --demo" shows that a following option is not taken as the STAGE, whereas "-1" is taken
// as a value and quoted in the error. A repeated --renderer is accepted, and its names are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(OptionCase{{}, ""}, OptionCase{{"--size", "720x1280", "--lang", "ja", "--seed", "7"}, ""},
                      OptionCase{{"--headless", "--script", "a", "--out", "b", "--play", "1", "3"}, ""},
                      OptionCase{{"--size", "720"}, "--size wants WxH"},
                      OptionCase{{"--size", "0x10"}, "--size wants WxH"}, OptionCase{{"--lang", "fr"}, "ja or en"},
                      OptionCase{{"--seed", "-1"}, "--seed wants"},
                      OptionCase{{"--play"}, "--play needs MODE and STAGE"},
                      OptionCase{{"--play", "1"}, "--play 1: STAGE is missing"},
                      OptionCase{{"--play", "1", "--demo"}, "--play 1: STAGE is missing"},
                      OptionCase{{"--play", "x"}, "--play: MODE is 0 (easy), 1 (normal) or 2 (hard), not \"x\""},
                      OptionCase{{"--play", "7", "1"}, "MODE is 0 (easy), 1 (normal) or 2 (hard), not \"7\""},
                      OptionCase{{"--play", "-1", "1"}, "not \"-1\""},
                      OptionCase{{"--play", "1", "0"}, "--play 1: STAGE is a stage number of 1 or more, not \"0\""},
                      OptionCase{{"--play", "1", "-2147483648"}, "STAGE is a stage number of 1 or more"},
                      OptionCase{{"--play", "2", "99999999999"}, "STAGE is a stage number of 1 or more"},
                      OptionCase{{"--headless"}, "--headless needs --script"},
                      OptionCase{{"--script"}, "--script needs a value"},
                      OptionCase{{"--renderer", "software", "--renderer", "gpu", "--renderer", "auto"}, ""},
                      OptionCase{{"--renderer", "opengl"}, "--renderer wants auto, gpu or software, not \"opengl\""},
                      OptionCase{{"--renderer", "Software"}, "--renderer wants auto, gpu or software"},
                      OptionCase{{"--renderer"}, "--renderer needs a value"},
                      OptionCase{{"--frobnicate"}, "unknown option"}));

TEST(Options, ValuesLandInTheirFields)
{
    std::string error;
    const auto o = RunnerOptions::parse({"--size", "800x600", "--seed", "42", "--play", "2", "5", "--demo"}, error);
    // Stops the test here on failure, since the checks below dereference the result.
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->frameSize, engine::Size(800, 600));
    EXPECT_FALSE(RunnerOptions::parse({}, error)->frameSize.has_value()) << "none: the window picks one";
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->playMode, 2);
    EXPECT_EQ(o->playStage, 5);
    EXPECT_TRUE(o->demo);
    EXPECT_EQ(o->renderer, engine::RendererChoice::Request::Auto) << "by default the system decides";
    EXPECT_EQ(RunnerOptions::parse({"--renderer", "software"}, error)->renderer,
              engine::RendererChoice::Request::Software);
    EXPECT_EQ(RunnerOptions::parse({"--renderer", "gpu"}, error)->renderer, engine::RendererChoice::Request::Gpu);
}

} // namespace
} // namespace runner
