#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars for a double, also where the standard library has only its
// integer forms (libc++ before 17, which the browser build's emscripten
// ships): there strtod reads it, after refusing what from_chars refuses and
// strtod would take (leading blanks, a '+', hexadecimal).
inline std::from_chars_result fromChars(const char* first, const char* last, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' || *first == '\f' ||
        *first == '\v' || *first == '+') {
        return {first, std::errc::invalid_argument};
    }
    const char* digits = first + (*first == '-' ? 1 : 0);
    std::string copy(first, last);
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        copy.resize(static_cast<std::size_t>(digits - first) + 1); // from_chars reads the "0" only
    }
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - copy.c_str());
    if (errno == ERANGE && std::isinf(read)) return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
#endif
}

// The shortest text that reads back as `value` (std::to_chars's, or the
// same found with printf where the library lacks it).
inline std::string shortestText(double value)
{
    char buf[32];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
#else
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value || std::isnan(value)) break;
    }
    return buf;
#endif
}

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
    std::from_chars_result result{};
    if constexpr (std::is_same_v<T, double>) {
        result = fromChars(s.data(), end, out);
    } else {
        result = std::from_chars(s.data(), end, out);
    }
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace engine
