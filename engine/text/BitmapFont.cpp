/*
 * Reads the text form of a bitmap font into a BitmapFont, answers glyph and kerning lookups on it,
 * and decodes UTF-8 into the code points those lookups take. parseBitmapFont cuts the text at
 * newlines and hands each line to one Parser, which splits it into a tag and pairs and fills the
 * font through the method for that tag. Order matters: a glyph needs the common line and its page
 * before it. The first error stops the parse and empties the font.
 */
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

namespace engine {

namespace {

// The binary form of the format holds sizes and positions in 16 unsigned
// bits and offsets, advances and kernings in 16 signed ones; the text form is
// held to the same, so that no sum of them can overflow an int.
constexpr int kMaxSize = 65535;
constexpr int kMinOffset = -32768;
constexpr int kMaxOffset = 32767;

// One "tag key=value key="quoted value" ..." line.
struct FntLine {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    // The first pair wins when a key is repeated. The view points into the parsed text, so what
    // must last, such as a page's file name, has to be copied.
    std::optional<std::string_view> get(std::string_view key) const
    {
        for (const auto& [k, v] : pairs) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
};

// Carriage return counts as blank, so a line ending in CR LF, cut at the LF, leaves no stray
// character on its last value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// False when a quoted value is not closed or a pair has no '='.
bool splitLine(std::string_view line, FntLine& out)
{
    std::size_t i = 0;
    auto skipBlanks = [&] { while (i < line.size() && isBlank(line[i])) ++i; };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    out.tag = line.substr(tagStart, i - tagStart);
    // Each round reads one pair: page id=0 file="a b.png" gives the tag page, then id with 0 and
    // file with a b.png. Only a quoted value may hold blanks, and it ends at the next quote, with
    // no escapes. A blank before the '=' makes the line malformed.
    for (skipBlanks(); i < line.size(); skipBlanks()) {
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) ++i;
        if (i >= line.size() || line[i] != '=') return false;
        const std::string_view key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        out.pairs.emplace_back(key, value);
    }
    return true;
}

class Parser {
public:
    Parser(const std::string& source, BitmapFont& font) : source_(source), font_(font) {}

    bool line(std::string_view text, int number, std::string& error);
    bool finish(std::string& error);

private:
    bool fail(std::string& error, const std::string& what) const
    {
        error = source_ + ":" + std::to_string(number_) + ": " + what;
        return false;
    }
    // Reads integer `key` within lo..hi; absent keys keep `value` unless `required`.
    bool integer(const FntLine& l, std::string_view key, int& value, bool required, std::string& error,
                 int lo = INT_MIN, int hi = INT_MAX) const;
    bool common(const FntLine& l, std::string& error);
    bool page(const FntLine& l, std::string& error);
    bool glyph(const FntLine& l, std::string& error);
    bool kerning(const FntLine& l, std::string& error);

    const std::string& source_;
    BitmapFont& font_;
    // Kept for error messages; finish() reports the last line read, or 0 when the text had none.
    int number_ = 0;
    bool sawCommon_ = false;
};

// The whole value must be a decimal number that fits an int: 12px leaves characters over and
// 99999999999 is out of range, so both are bad numbers. The bounds are inclusive, and value is
// written only once every check has passed.
bool Parser::integer(const FntLine& l, std::string_view key, int& value, bool required,
                     std::string& error, int lo, int hi) const
{
    const auto text = l.get(key);
    if (!text) {
        return !required || fail(error, "\"" + std::string(l.tag) + "\" has no " + std::string(key));
    }
    const char* end = text->data() + text->size();
    int read = 0;
    const auto [ptr, ec] = std::from_chars(text->data(), end, read);
    if (ec != std::errc() || ptr != end) {
        return fail(error, "bad number \"" + std::string(*text) + "\" for " + std::string(key));
    }
    if (read < lo || read > hi) {
        return fail(error, std::string(key) + " " + std::to_string(read) + (read < lo ? " is below " : " is above ") +
                               std::to_string(read < lo ? lo : hi));
    }
    value = read;
    return true;
}

bool Parser::common(const FntLine& l, std::string& error)
{
    sawCommon_ = true;
    // The lower bounds stay open so that zero or negative sizes reach the clearer messages below.
    // Absent optional keys keep what the font already holds, which is 0 after the reset in
    // parseBitmapFont.
    if (!integer(l, "lineHeight", font_.lineHeight, true, error, INT_MIN, kMaxSize) ||
        !integer(l, "base", font_.base, false, error) ||
        !integer(l, "scaleW", font_.scaleW, false, error, INT_MIN, kMaxSize) ||
        !integer(l, "scaleH", font_.scaleH, false, error, INT_MIN, kMaxSize)) {
        return false;
    }
    if (font_.lineHeight <= 0) return fail(error, "lineHeight must be positive");
    if (font_.scaleW < 0 || font_.scaleH < 0) return fail(error, "negative page size");
    return true;
}

bool Parser::page(const FntLine& l, std::string& error)
{
    int id = 0;
    if (!integer(l, "id", id, true, error)) return false;
    const auto file = l.get("file");
    if (!file || file->empty()) return fail(error, "page has no file");
    if (id < 0 || id > 255) return fail(error, "page id " + std::to_string(id) + " out of range");
    // Ids may come in any order and leave gaps: a first page with id 2 makes three entries, of
    // which 0 and 1 stay empty, and glyph() treats an empty name as an undefined page.
    if (static_cast<std::size_t>(id) >= font_.pages.size()) font_.pages.resize(static_cast<std::size_t>(id) + 1);
    font_.pages[static_cast<std::size_t>(id)] = std::string(*file);
    return true;
}

bool Parser::glyph(const FntLine& l, std::string& error)
{
    int id = 0;
    BitmapGlyph g;
    // Negative rectangles get a message of their own below.
    if (!integer(l, "id", id, true, error) || !integer(l, "x", g.x, true, error, INT_MIN, kMaxSize) ||
        !integer(l, "y", g.y, true, error, INT_MIN, kMaxSize) ||
        !integer(l, "width", g.width, true, error, INT_MIN, kMaxSize) ||
        !integer(l, "height", g.height, true, error, INT_MIN, kMaxSize) ||
        !integer(l, "xoffset", g.xOffset, false, error, kMinOffset, kMaxOffset) ||
        !integer(l, "yoffset", g.yOffset, false, error, kMinOffset, kMaxOffset) ||
        !integer(l, "xadvance", g.xAdvance, true, error, kMinOffset, kMaxOffset) ||
        !integer(l, "page", g.page, false, error)) {
        return false;
    }
    if (id < 0) return fail(error, "negative char id");
    if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) {
        return fail(error, "char " + std::to_string(id) + " has a negative rectangle");
    }
    // A page size of 0 skips its check. Touching the edge is allowed: with scaleW 256, x 246 and
    // width 10 pass, while x 250 and width 10 end at 260 and fail.
    if ((font_.scaleW > 0 && g.x + g.width > font_.scaleW) ||
        (font_.scaleH > 0 && g.y + g.height > font_.scaleH)) {
        return fail(error, "char " + std::to_string(id) + " lies outside its page");
    }
    // A char without a page key uses page 0, which must be defined like any other.
    if (g.page < 0 || static_cast<std::size_t>(g.page) >= font_.pages.size() ||
        font_.pages[static_cast<std::size_t>(g.page)].empty()) {
        return fail(error, "char " + std::to_string(id) + " names page " + std::to_string(g.page) +
                               ", which is not defined before it");
    }
    font_.glyphs[static_cast<std::uint32_t>(id)] = g;
    return true;
}

bool Parser::kerning(const FntLine& l, std::string& error)
{
    int first = 0, second = 0, amount = 0;
    if (!integer(l, "first", first, true, error) || !integer(l, "second", second, true, error) ||
        !integer(l, "amount", amount, true, error, kMinOffset, kMaxOffset)) {
        return false;
    }
    font_.kernings[{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)}] = amount;
    return true;
}

bool Parser::line(std::string_view text, int number, std::string& error)
{
    number_ = number;
    FntLine l;
    // Splitting comes first, so even lines whose content is skipped, such as info, must be well
    // formed. Blank lines have an empty tag and pass.
    if (!splitLine(text, l)) return fail(error, "malformed key=value pair");
    if (l.tag.empty() || l.tag == "info" || l.tag == "chars" || l.tag == "kernings") return true;
    if (l.tag == "common") return common(l, error);
    if (l.tag == "page") return page(l, error);
    // glyph() checks rectangles against the page size that the common line sets, so that line must
    // come first; page lines use none of it and may precede it.
    if (!sawCommon_ && (l.tag == "char" || l.tag == "kerning")) {
        return fail(error, "\"" + std::string(l.tag) + "\" before the \"common\" line");
    }
    if (l.tag == "char") return glyph(l, error);
    if (l.tag == "kerning") return kerning(l, error);
    return fail(error, "unknown line \"" + std::string(l.tag) + "\"");
}

bool Parser::finish(std::string& error)
{
    if (!sawCommon_) return fail(error, "no \"common\" line");
    if (font_.pages.empty()) return fail(error, "no \"page\" line");
    return true;
}

} // namespace

// The pointer leads into the map and holds until that glyph is removed or the font is reassigned
// or destroyed.
const BitmapGlyph* BitmapFont::glyph(std::uint32_t code) const
{
    auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : &it->second;
}

std::vector<std::uint32_t> BitmapFont::removeGlyphsOutside(std::size_t page, int width, int height)
{
    std::vector<std::uint32_t> removed;
    for (auto it = glyphs.begin(); it != glyphs.end();) {
        const BitmapGlyph& g = it->second;
        // Measures are at most 65535 (checked as read), so these sums fit.
        const bool outside = g.x + g.width > width || g.y + g.height > height;
        if (static_cast<std::size_t>(g.page) == page && outside) {
            // The id is saved before erase() destroys the entry that g refers to; erase() returns
            // the next entry, so only the other branch advances.
            removed.push_back(it->first);
            it = glyphs.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

// The order of the pair matters, and a pair without an entry adds nothing.
int BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const
{
    auto it = kernings.find({first, second});
    return it == kernings.end() ? 0 : it->second;
}

bool parseBitmapFont(std::string_view text, const std::string& source, BitmapFont& out,
                     std::string& error)
{
    // Starting from an empty font keeps an earlier parse from mixing in, and leaves the binary
    // case empty too.
    out = BitmapFont{};
    if (text.starts_with("BMF")) {
        error = source + ": binary BMFont files are not read; save the font in text format";
        return false;
    }
    Parser parser(source, out);
    int number = 0;
    bool ok = true;
    while (ok && !text.empty()) {
        const std::size_t end = text.find('\n');
        // Lines count from 1. Without a newline, end is npos, so substr takes the whole rest and
        // the text becomes empty; a newline at the very end adds no extra line.
        ok = parser.line(text.substr(0, end), ++number, error);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    ok = ok && parser.finish(error);
    if (!ok) out = BitmapFont{};
    return ok;
}

std::vector<std::uint32_t> decodeUtf8(std::string_view text)
{
    std::vector<std::uint32_t> codes;
    codes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow and holds the top bits; each following byte
        // adds six more. For C3 A9, extra is 1 and code goes from 3 to 3 * 64 + 41 = 233, which is
        // U+00E9.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2
                        : (lead >> 3) == 0x1E ? 3 : -1;
        std::uint32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0u) == 0x80u;
            code = (code << 6) | (c & 0x3Fu);
        }
        // Only one byte is skipped, so the bytes after it are judged afresh: E2 82 41 gives U+FFFD
        // twice and then A, instead of losing the A.
        if (!ok) {
            codes.push_back(0xFFFD);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return codes;
}

} // namespace engine
