/*
 * Turns the command line into a RunnerOptions value, or into one error message that names the
 * option at fault. A single pass over the arguments fills the fields, with each value checked as
 * it is met, and the first bad one ends the parse. The rule that ties several options together is
 * applied after the pass, so options may come in any order. Nothing here touches the file system;
 * whether the folder and the stage exist is settled later, from the finished value.
 */
#include "runner/RunnerOptions.h"

#include <charconv>

#include "engine/base/QuotedText.h"
#include "puzzle/GameTypes.h"

namespace runner {

namespace {

// Reads the whole of `s` as a decimal number of type T. from_chars skips no blanks and takes no
// plus sign, and the test of `p` against the end refuses trailing text, so "12px" fails although
// 12 was read. In that case `out` may already have changed, so callers use it only after success.
template <class T>
bool number(const std::string& s, T& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

using engine::quoteForMessage;

// Splits at the first "x" and needs a whole number on both sides: "640x960" gives 640 and 960,
// while "640x" fails on the empty height and "1x2x3" on the leftover "2x3". `out` is written only
// when both sides are within 16..8192.
bool parseFrameSize(const std::string& s, engine::Size& out)
{
    const auto x = s.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !number(s.substr(0, x), w) || !number(s.substr(x + 1), h)) return false;
    // The same bounds are spelled out in the --help text and in the --size error, so all three
    // have to change together.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// MODE and STAGE of --play (STAGE null when it is missing); the stage's
// upper bound depends on the stage files and is checked before the launch
// (LaunchCheck).
bool parsePlay(const std::string& modeText, const std::string* stageText, RunnerOptions& o, std::string& error)
{
    int mode = 0, stage = 0;
    if (!number(modeText, mode) || mode < GameModeEasy || mode > GameModeHard) {
        error = "--play: MODE is 0 (easy), 1 (normal) or 2 (hard), not " + quoteForMessage(modeText);
        return false;
    }
    // The mode is checked before the missing stage, so a bad mode is reported first. By now
    // modeText has passed number(), which is why it can go into the messages without quoting.
    if (!stageText) {
        error = "--play " + modeText + ": STAGE is missing (--play MODE STAGE)";
        return false;
    }
    if (!number(*stageText, stage) || stage < 1) {
        error = "--play " + modeText + ": STAGE is a stage number of 1 or more, not " + quoteForMessage(*stageText);
        return false;
    }
    // Both fields are set together and only after both checks, so a mode is not stored without its
    // stage.
    o.playMode = mode;
    o.playStage = stage;
    return true;
}

} // namespace

// One literal that the caller prints as it stands, not as a format string. Defaults and ranges are
// repeated here by hand, among them the 640x960 of kHeadlessFrame and the limits enforced in
// parse(), so a change to either belongs here too.
const char* RunnerOptions::usage()
{
    return "Slidora, the sliding-cube puzzle, on the desktop.\n"
           "\n"
           "usage: slidora [OPTION]...                                   a window\n"
           "       slidora --headless --script FILE --out DIR [OPTION]...   no window\n"
           "\n"
           "Options:\n"
           "  --size WxH         the game's frame in pixels, each side 16..8192 (default: in\n"
           "                     a window the largest 2:3 frame that fits the screen, such as\n"
           "                     494x741 on a 1366x768 one with a title bar; headless\n"
           "                     640x960). The game lays out 320 points across, whatever\n"
           "                     the size.\n"
           "  --assets DIR       folder holding data/ fonts/ images/ sounds/ (default: the\n"
           "                     assets/ folder of the build tree the runner was built in)\n"
           "  --lang ja|en       language of texts and pictures (default: the system's, from\n"
           "                     LC_ALL, LC_MESSAGES or LANG; ja when it starts with ja)\n"
           "  --settings FILE    where progress and the sound setting are kept (default:\n"
           "                     $XDG_DATA_HOME/slidora/settings.xml, else\n"
           "                     ~/.local/share/slidora/settings.xml)\n"
           "  --seed N           fixes the random deals, N 0..4294967295 (default: new deals\n"
           "                     every run)\n"
           "  --play MODE STAGE  start on one stage instead of the title: MODE 0 easy,\n"
           "                     1 normal, 2 hard; STAGE counts from 1 (default: the title)\n"
           "  --demo             the engine's demo scene instead of the game (default: off)\n"
           "  --renderer auto|gpu|software\n"
           "                     how the window draws: gpu is SDL's accelerated renderer\n"
           "                     (OpenGL), software SDL's own, which repaints only what\n"
           "                     changed (default: auto, software when the system has no\n"
           "                     GPU render device, /dev/dri/renderD*, else gpu)\n"
           "  --quit-after-first-frame\n"
           "                     open the window, show the first frame, print \"first frame\n"
           "                     shown at S\" (S: seconds on the monotonic clock) and quit:\n"
           "                     how long the launch takes (bench_frame times it)\n"
           "  --headless         no window: play a script on a virtual clock, silently\n"
           "                     (default: off); needs --script and --out\n"
           "  --script FILE      the script to play (docs/runner-script.md)\n"
           "  --out DIR          folder for the script's screenshots and dumps\n"
           "  -h, --help         this text\n"
           "\n"
           "In the window:\n"
           "  mouse              a finger (touch screens: up to 9 fingers at once)\n"
           "  Escape             back: the home button (on a stage it pauses), a window's\n"
           "                     way out; on the title it quits\n"
           "  Enter, Space       the one button of the pause and message windows\n"
           "  arrow keys         move a cursor over the board's cells\n"
           "  Shift+arrow        turn the cursor's row (left, right) or column (up, down)\n"
           "                     one cell\n"
           "  F11                full screen on and off; the window can also be resized\n"
           "                     (the game keeps its frame, scaled, with black bars)\n"
           "  minimising         pauses a running stage; closing the window quits\n"
           "\n"
           "Docs: README.md (building, trying a stage), docs/runner-script.md (the\n"
           "options, the script language, scene dumps).\n"
           "\n"
           "Examples:\n"
           "  slidora --play 1 12 --seed 7\n"
           "      a window on normal stage 12, dealt the same way every time\n"
           "  slidora --play 1 5 --seed 23 --headless --script runner/examples/play.script --out /tmp/play\n"
           "      no window: plays the example script, screenshots and dumps in /tmp/play\n";
}

// An option given twice keeps its last value, because each one simply overwrites its field. --help
// only sets a flag and the pass goes on, so an error in a later argument is still reported.
std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value after an option, or an error naming the option.
        auto value = [&](std::string& out) {
            // Stepping `i` here consumes the value, so the loop does not take it for an option on
            // its next turn. The message has to name `a`, the option itself, as there is no value
            // to quote.
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--quit-after-first-frame") {
            o.quitAfterFirstFrame = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            engine::Size size;
            if (!parseFrameSize(v, size)) {
                error = "--size wants WxH in pixels (16..8192), not " + quoteForMessage(v);
                return std::nullopt;
            }
            o.frameSize = size;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--out") {
            if (!value(o.outDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(o.settings)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.language)) return std::nullopt;
            // An empty value is refused as well, so an empty language afterwards means that the
            // option was not given.
            if (o.language != "ja" && o.language != "en") {
                error = "--lang wants ja or en, not " + quoteForMessage(o.language);
                return std::nullopt;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return std::nullopt;
            // The accepted names belong to RendererChoice; the message below and the --help text
            // list them again.
            const auto request = engine::RendererChoice::parseRequest(v);
            if (!request) {
                error = "--renderer wants auto, gpu or software, not " + quoteForMessage(v);
                return std::nullopt;
            }
            o.renderer = *request;
        } else if (a == "--seed") {
            // The 32-bit unsigned type sets the range by itself: 4294967296 overflows and "-1" is
            // not accepted for an unsigned number, so both end in the error below.
            std::uint32_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!number(v, seed)) {
                error = "--seed wants a whole number 0..4294967295, not " + quoteForMessage(v);
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--play") {
            // An option where a value belongs is a value left out.
            const auto operand = [&](std::size_t at) { return at < args.size() && args[at].rfind("--", 0) != 0; };
            // Only a leading "--" counts as an option here. In "--play 1 -5" the "-5" is therefore
            // taken as the stage and refused by parsePlay as below 1, with a message that quotes
            // it.
            if (!operand(i + 1)) {
                error = "--play needs MODE and STAGE (--play MODE STAGE)";
                return std::nullopt;
            }
            // Points into `args`, which outlives the call. Null covers both the end of the line
            // and a following option, as in "--play 1 --seed 7".
            const std::string* stage = operand(i + 2) ? &args[i + 2] : nullptr;
            if (!parsePlay(args[i + 1], stage, o, error)) return std::nullopt;
            // Skips both operands; the loop's own step then moves past --play. This is reached
            // only when the stage was present, since parsePlay fails on a null one.
            i += 2;
        } else {
            error = "unknown option " + quoteForMessage(a);
            return std::nullopt;
        }
    }
    // Tested after the loop because --script and --out may follow --headless. An empty value
    // counts as missing.
    if (o.headless && (o.script.empty() || o.outDir.empty())) {
        error = "--headless needs --script FILE and --out DIR";
        return std::nullopt;
    }
    return o;
}

} // namespace runner
