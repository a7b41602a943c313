/*
 * Splits a query string at each '&' and turns the pairs into page settings, collecting a message
 * for a bad one and going on with the rest. The clock is read here, while seed, lang and size go
 * through readWithRunner to the runner's command-line reader. Names and values are decoded only
 * after the split, so an encoded '&' or '=' stays part of its text.
 */
#include "web/PageOptions.h"

#include "engine/base/QuotedText.h"
#include "runner/RunnerOptions.h"

namespace {

using engine::quoteForMessage;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A form-encoded part of the address: '+' is a space, %XX a byte (a '%'
// not followed by two hex digits stays as it is).
std::string decoded(std::string_view part)
{
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < part.size() && hexDigit(part[i + 1]) >= 0 && hexDigit(part[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The index then skips both digits.
            out += static_cast<char>(hexDigit(part[i + 1]) * 16 + hexDigit(part[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The runner's reader on one option: its message, with the page's name for it.
bool readWithRunner(const std::string& key, const std::string& value, runner::RunnerOptions& out, std::string& error)
{
    const auto parsed = runner::RunnerOptions::parse({"--" + key, value}, error);
    if (!parsed) {
        // Cuts the name with its two dashes and puts it back without them: "--seed" at the start
        // becomes "seed".
        if (error.rfind("--" + key, 0) == 0) error = key + error.substr(key.size() + 2);
        return false;
    }
    out = *parsed;
    return true;
}

} // namespace

PageOptions PageOptions::parse(std::string_view query)
{
    PageOptions o;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        // Without a '=', eq is npos and the whole part becomes the key, with an empty value.
        const std::string key = decoded(part.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? "" : decoded(part.substr(eq + 1));
        std::string error;
        // Fresh for each part and filled from one option, so only the field that key names is
        // copied from it.
        runner::RunnerOptions read;
        if (key == "clock") {
            if (value == "virtual") o.virtualClock = true;
            else if (value != "real") o.refused.push_back("clock wants virtual or real, not " + quoteForMessage(value));
        } else if (key == "seed" || key == "lang" || key == "size") {
            if (!readWithRunner(key, value, read, error)) {
                o.refused.push_back(error);
            } else if (key == "seed") {
                o.seed = read.seed;
            } else if (key == "lang") {
                o.language = read.language;
            } else {
                o.frameSize = read.frameSize;
            }
        } else {
            o.refused.push_back("unknown option " + quoteForMessage(key) + " (the page takes seed, lang, size and clock)");
        }
    }
    return o;
}
