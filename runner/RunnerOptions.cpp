#include "runner/RunnerOptions.h"

#include <charconv>

namespace runner {

namespace {

template <class T>
bool number(const std::string& s, T& out)
{
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

bool parseFrameSize(const std::string& s, engine::Size& out)
{
    const auto x = s.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !number(s.substr(0, x), w) || !number(s.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

} // namespace

const char* RunnerOptions::usage()
{
    return "usage: slidora [--size WxH] [--assets DIR] [--lang ja|en] [--settings FILE]\n"
           "               [--seed N] [--play MODE STAGE] [--demo]\n"
           "               [--headless --script FILE --out DIR]\n";
}

std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args, std::string& error)
{
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value after an option, or an error naming the option.
        auto value = [&](std::string& out) {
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
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseFrameSize(v, o.frameSize)) {
                error = "--size wants WxH in pixels (16..8192), not \"" + v + "\"";
                return std::nullopt;
            }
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
            if (o.language != "ja" && o.language != "en") {
                error = "--lang wants ja or en, not \"" + o.language + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!number(v, seed)) {
                error = "--seed wants a whole number 0..4294967295, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--play") {
            std::string stage;
            int m = 0, s = 0;
            if (!value(v) || !value(stage)) {
                error = "--play needs MODE and STAGE";
                return std::nullopt;
            }
            if (!number(v, m) || !number(stage, s)) {
                error = "--play wants two whole numbers, MODE and STAGE";
                return std::nullopt;
            }
            o.playMode = m;
            o.playStage = s;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.headless && (o.script.empty() || o.outDir.empty())) {
        error = "--headless needs --script FILE and --out DIR";
        return std::nullopt;
    }
    return o;
}

} // namespace runner
