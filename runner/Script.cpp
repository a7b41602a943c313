/*
 * Turns script text into a list of checked commands, or into an error that names the source and
 * the line. Each line is cut at its comment, split into words, looked up in a table that gives its
 * kind and argument count, and then has its arguments converted and range-checked. A whole file
 * goes through load() and parse(), which stop at the first bad line. readLine() takes one line at
 * a time from a stream, under the same length bound that parseLine() enforces.
 */
#include "runner/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/base/FileSystem.h"
#include "engine/base/NumberText.h"
#include "engine/base/QuotedText.h"

namespace runner {

namespace {

using Kind = ScriptCommand::Kind;

// Bounds that keep a script finite and its numbers inside what the host
// takes: one command runs at most an hour of game time, positions stay far
// inside a float's range (whatever lies off the window is as good as 10^6).
constexpr double kMaxWaitSeconds = 3600.0;
constexpr int kMaxFrames = 216000; // an hour at 60 frames a second
constexpr double kMaxCoordinate = 1e6;
// Repeats kMaxCoordinate in words, as the messages in readArguments repeat the other two bounds;
// change each pair together.
constexpr const char* kPointRule = "X and Y must be finite numbers from -1000000 to 1000000";

// `arguments` must cover every index readArguments uses for the kind: drag reads a[0] to a[5], so
// it has 6.
struct Syntax {
    Kind kind;
    const char* usage; // argument names, for messages
    std::size_t arguments;
};

const std::map<std::string, Syntax, std::less<>>& syntaxTable()
{
    // Built once, on the first call. A new command needs an entry here and a case in
    // readArguments.
    static const std::map<std::string, Syntax, std::less<>> table = {
        {"wait", {Kind::Wait, "SECONDS", 1}},
        {"frames", {Kind::Frames, "N", 1}},
        {"down", {Kind::Down, "ID X Y", 3}},
        {"move", {Kind::Move, "ID X Y", 3}},
        {"up", {Kind::Up, "ID X Y", 3}},
        {"cancel", {Kind::Cancel, "ID", 1}},
        {"tap", {Kind::Tap, "X Y", 2}},
        {"drag", {Kind::Drag, "ID X1 Y1 X2 Y2 STEPS", 6}},
        {"key", {Kind::Key, "NAME", 1}},
        {"focus-lost", {Kind::FocusLost, "", 0}},
        {"screenshot", {Kind::Screenshot, "FILE.png", 1}},
        {"dump", {Kind::Dump, "FILE.json", 1}},
        {"background", {Kind::Background, "", 0}},
        {"foreground", {Kind::Foreground, "", 0}},
        {"memory", {Kind::Memory, "", 0}},
        {"quit", {Kind::Quit, "", 0}},
    };
    return table;
}

// A finite number within lo..hi, all of `s`.
bool toDouble(const std::string& s, double& out, double lo, double hi)
{
    // The whole word has to be used up, so "1.5s" fails. The finite test keeps infinities and NaN
    // out whatever the bounds are.
    const char* end = s.data() + s.size();
    auto [p, ec] = engine::fromChars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && out >= lo && out <= hi;
}

bool toInt(const std::string& s, int& out, int lo, int hi)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}

bool endsWith(const std::string& s, std::string_view suffix)
{
    // Strictly longer, so a bare ".png" with no name before it does not pass.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Fills `c` from the arguments of its kind; "" or the reason they are wrong.
std::string readArguments(ScriptCommand& c, const std::vector<std::string>& a)
{
    // Writes straight into c.id, even when the number is out of range; the caller drops the
    // command in that case.
    auto finger = [&](const std::string& s) { return toInt(s, c.id, 0, 9); };
    auto point = [](const std::string& x, const std::string& y, engine::Vec2& out) {
        double px = 0, py = 0;
        // The range is tested in double, before narrowing to float. `out` stays untouched unless
        // both coordinates are good.
        if (!toDouble(x, px, -kMaxCoordinate, kMaxCoordinate) || !toDouble(y, py, -kMaxCoordinate, kMaxCoordinate))
            return false;
        out = engine::Vec2(static_cast<float>(px), static_cast<float>(py));
        return true;
    };
    // The cases index `a` without looking at its size, relying on parseLine having compared the
    // word count with the table first.
    switch (c.kind) {
    case Kind::Wait:
        return toDouble(a[0], c.seconds, 0, kMaxWaitSeconds) ? "" : "SECONDS must be a number from 0 to 3600";
    case Kind::Frames:
        return toInt(a[0], c.count, 0, kMaxFrames) ? "" : "N must be a whole number from 0 to 216000";
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        if (!finger(a[0])) return "ID must be a finger number 0..9";
        return point(a[1], a[2], c.from) ? "" : kPointRule;
    case Kind::Cancel:
        return finger(a[0]) ? "" : "ID must be a finger number 0..9";
    case Kind::Tap:
        return point(a[0], a[1], c.from) ? "" : kPointRule;
    case Kind::Drag:
        if (!finger(a[0])) return "ID must be a finger number 0..9";
        if (!point(a[1], a[2], c.from) || !point(a[3], a[4], c.to)) return kPointRule;
        // At least one step is required, unlike frames, where 0 is allowed.
        return toInt(a[5], c.count, 1, kMaxFrames) ? "" : "STEPS must be a whole number from 1 to 216000";
    case Kind::Key: {
        std::string_view name = a[0];
        c.shift = name.starts_with("shift+");
        // Drops the six characters of "shift+", so the key is looked up by its plain name. The
        // view points into a[0], which stays alive for the whole call.
        if (c.shift) name.remove_prefix(6);
        const auto key = engine::KeyEvent::fromName(name);
        if (!key) return "NAME must be one of " + engine::KeyEvent::allNames() + ", each also as shift+NAME";
        c.key = *key;
        return "";
    }
    case Kind::Screenshot:
    case Kind::Dump: {
        c.file = a[0];
        // A dump may go to the standard stream instead of a file, so that name skips the file name
        // rules. A screenshot has no such exception and fails the extension test.
        if (c.kind == Kind::Dump && c.file == Script::kStandardStream) return "";
        // Names stay inside the output folder.
        if (!engine::FileSystem::isSafeName(c.file)) return "the file name must be relative, without \"..\"";
        const char* ext = c.kind == Kind::Screenshot ? ".png" : ".json";
        return endsWith(c.file, ext) ? "" : std::string("the file name must end in ") + ext;
    }
    case Kind::FocusLost:
    case Kind::Memory:
    case Kind::Background:
    case Kind::Foreground:
    case Kind::Quit:
        return "";
    }
    return "";
}

} // namespace

// Returns false only with result.error set. True means that the line was blank or that exactly one
// command was appended, so a bad line leaves result.commands as it was.
bool Script::parseLine(std::string raw, int lineNo, const std::string& sourceName, ScriptParse& result)
{
    const std::string where = sourceName + ":" + std::to_string(lineNo) + ": ";
    // Measured before the comment is cut off, so a long comment counts towards the limit.
    if (raw.size() > kMaxLineBytes) {
        result.error = where + "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return false;
    }
    // A "#" starts a comment anywhere, even inside a word, and words split at white space, so a
    // file name can hold neither. The carriage return of a CRLF line counts as white space and
    // vanishes.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::string name;
    if (!(words >> name)) return true; // blank or comment
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);

    const auto& table = syntaxTable();
    auto it = table.find(name);
    if (it == table.end()) {
        result.error = where + "unknown command " + engine::quoteForMessage(name);
        return false;
    }
    const Syntax& syntax = it->second;
    // Has to come before readArguments, which trusts the number of words.
    if (args.size() != syntax.arguments) {
        result.error = where + "\"" + name + "\" takes " + std::to_string(syntax.arguments) + " argument(s)" +
                       (syntax.arguments ? std::string(": ") + syntax.usage : std::string());
        return false;
    }
    ScriptCommand c;
    c.kind = syntax.kind;
    c.line = lineNo;
    if (std::string why = readArguments(c, args); !why.empty()) {
        result.error = where + name + ": " + why;
        return false;
    }
    result.commands.push_back(std::move(c));
    return true;
}

// On an error the commands of the earlier lines stay in the result, so callers must look at the
// error before using them.
ScriptParse Script::parse(std::string_view text, const std::string& sourceName)
{
    ScriptParse result;
    if (text.size() > kMaxBytes) {
        result.error = sourceName + ": the script is larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Lines count from 1, blank ones included, so the number in a message matches an editor's.
    // getline refills `raw` after each move.
    while (std::getline(in, raw))
        if (!parseLine(std::move(raw), ++lineNo, sourceName, result)) return result;
    return result;
}

// Returns false only when the input ends with nothing read. An empty line gives true with an empty
// `line`, and a last line without a newline is still delivered. An overlong line comes back one
// byte over the bound, for parseLine to refuse, and its remainder stays in the stream.
bool Script::readLine(std::istream& in, std::string& line)
{
    line.clear();
    // One byte past the bound is enough to refuse the line.
    for (int ch; line.size() <= kMaxLineBytes && (ch = in.get()) != std::char_traits<char>::eof();) {
        if (ch == '\n') return true;
        line.push_back(static_cast<char>(ch));
    }
    return !line.empty();
}

ScriptParse Script::load(const std::string& path)
{
    ScriptParse result;
    std::error_code ec;
    // Tested first because on Linux a directory can be opened like a file and would fail only
    // later, with a less helpful message.
    if (std::filesystem::is_directory(path, ec)) {
        result.error = path + ": a folder, not a script";
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.error = path + ": the script cannot be read";
        return result;
    }
    // One byte past the limit is enough to refuse an endless source such as
    // /dev/zero.
    std::string text(kMaxBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A script shorter than the buffer sets the eof and fail bits, which is the normal case here,
    // so only the bad bit counts as a read error.
    if (file.bad()) {
        result.error = path + ": the script cannot be read";
        return result;
    }
    // Cuts the buffer to the bytes really read. A source over the limit keeps kMaxBytes + 1 of
    // them, which is what makes parse() refuse it.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return parse(text, path);
}

} // namespace runner
