/*
 * Makes text of any content and length fit for one short message line by escaping control bytes
 * and cutting at a character boundary.
 */
#include "engine/base/QuotedText.h"

#include <cstdio>

namespace engine {

namespace {

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::string quoteForMessage(std::string_view text, std::size_t limit)
{
    std::size_t shown = text.size();
    if (shown > limit) {
        // text[shown] is the first byte left out. With limit 4, "abc" plus a two-byte character
        // backs up from 4 to 3 and prints "abc"... (5 bytes).
        shown = limit;
        // Back up to the start of a character so the cut never splits one.
        while (shown > 0 && isContinuationByte(static_cast<unsigned char>(text[shown]))) --shown;
    }
    std::string out = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            // Backslash, x, two hex digits and the closing NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace engine
