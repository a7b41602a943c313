#pragma once

#include <charconv>
#include <string_view>

namespace engine {

// `s` without the blanks (space, tab, newline) at either end.
inline std::string_view trimmedText(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Parses all of `text` (blanks at the ends and one leading '+' allowed) as a
// decimal number of type T. Fails on empty text, anything left over, or a
// value that does not fit T.
template <class T>
bool parseWholeNumber(std::string_view text, T& out)
{
    std::string_view s = trimmedText(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace engine
