#include "runner/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/base/FileSystem.h"

namespace runner {

namespace {

using Kind = ScriptCommand::Kind;

struct Syntax {
    Kind kind;
    const char* usage; // argument names, for messages
    std::size_t arguments;
};

const std::map<std::string, Syntax, std::less<>>& syntaxTable()
{
    static const std::map<std::string, Syntax, std::less<>> table = {
        {"wait", {Kind::Wait, "SECONDS", 1}},
        {"frames", {Kind::Frames, "N", 1}},
        {"down", {Kind::Down, "ID X Y", 3}},
        {"move", {Kind::Move, "ID X Y", 3}},
        {"up", {Kind::Up, "ID X Y", 3}},
        {"cancel", {Kind::Cancel, "ID", 1}},
        {"tap", {Kind::Tap, "X Y", 2}},
        {"drag", {Kind::Drag, "ID X1 Y1 X2 Y2 STEPS", 6}},
        {"screenshot", {Kind::Screenshot, "FILE.png", 1}},
        {"dump", {Kind::Dump, "FILE.json", 1}},
        {"background", {Kind::Background, "", 0}},
        {"foreground", {Kind::Foreground, "", 0}},
        {"quit", {Kind::Quit, "", 0}},
    };
    return table;
}

bool toDouble(const std::string& s, double& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool toInt(const std::string& s, int& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool endsWith(const std::string& s, std::string_view suffix)
{
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Fills `c` from the arguments of its kind; "" or the reason they are wrong.
std::string readArguments(ScriptCommand& c, const std::vector<std::string>& a)
{
    auto finger = [&](const std::string& s) {
        return toInt(s, c.id) && c.id >= 0 && c.id < 10;
    };
    auto point = [](const std::string& x, const std::string& y, engine::Vec2& out) {
        double px = 0, py = 0;
        if (!toDouble(x, px) || !toDouble(y, py)) return false;
        // Positions are floats: a larger number would become infinite.
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (std::fabs(px) > kLargest || std::fabs(py) > kLargest) return false;
        out = engine::Vec2(static_cast<float>(px), static_cast<float>(py));
        return true;
    };
    switch (c.kind) {
    case Kind::Wait:
        return toDouble(a[0], c.seconds) && c.seconds >= 0 ? "" : "SECONDS must be a number of 0 or more";
    case Kind::Frames:
        return toInt(a[0], c.count) && c.count >= 0 ? "" : "N must be a whole number of 0 or more";
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        if (!finger(a[0])) return "ID must be a finger number 0..9";
        return point(a[1], a[2], c.from) ? "" : "X and Y must be numbers";
    case Kind::Cancel:
        return finger(a[0]) ? "" : "ID must be a finger number 0..9";
    case Kind::Tap:
        return point(a[0], a[1], c.from) ? "" : "X and Y must be numbers";
    case Kind::Drag:
        if (!finger(a[0])) return "ID must be a finger number 0..9";
        if (!point(a[1], a[2], c.from) || !point(a[3], a[4], c.to)) return "positions must be numbers";
        return toInt(a[5], c.count) && c.count >= 1 ? "" : "STEPS must be a whole number of 1 or more";
    case Kind::Screenshot:
    case Kind::Dump: {
        c.file = a[0];
        // Names stay inside the output folder.
        if (!engine::FileSystem::isSafeName(c.file)) return "the file name must be relative, without \"..\"";
        const char* ext = c.kind == Kind::Screenshot ? ".png" : ".json";
        return endsWith(c.file, ext) ? "" : std::string("the file name must end in ") + ext;
    }
    case Kind::Background:
    case Kind::Foreground:
    case Kind::Quit:
        return "";
    }
    return "";
}

} // namespace

ScriptParse Script::parse(std::string_view text, const std::string& sourceName)
{
    ScriptParse result;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::string name;
        if (!(words >> name)) continue; // blank or comment
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);

        const std::string where = sourceName + ":" + std::to_string(lineNo) + ": ";
        const auto& table = syntaxTable();
        auto it = table.find(name);
        if (it == table.end()) {
            result.error = where + "unknown command \"" + name + "\"";
            return result;
        }
        const Syntax& syntax = it->second;
        if (args.size() != syntax.arguments) {
            result.error = where + "\"" + name + "\" takes " + std::to_string(syntax.arguments) + " argument(s)" +
                           (syntax.arguments ? std::string(": ") + syntax.usage : std::string());
            return result;
        }
        ScriptCommand c;
        c.kind = syntax.kind;
        c.line = lineNo;
        if (std::string why = readArguments(c, args); !why.empty()) {
            result.error = where + name + ": " + why;
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

ScriptParse Script::load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptParse result;
        result.error = path + ": the script cannot be read";
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

} // namespace runner
