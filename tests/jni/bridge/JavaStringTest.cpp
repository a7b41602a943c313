/*
 * Runs engine::utf8ToUtf16 over a table of named inputs, each checked as its own test. Valid input
 * must come out exactly, including a NUL inside the text and code points that need two units, and
 * malformed bytes must turn into U+FFFD.
 */
#include "engine/jni/JavaString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

} // namespace

TEST_P(Utf8ToUtf16Test, Converts)
{
    EXPECT_EQ(engine::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

using std::string_literals::operator""s;

// A truncated but well-begun sequence gives one U+FFFD, while bytes that can't belong together
// give one each: E3 82 at the end becomes one, E0 80 AF becomes three, since 80 may not follow E0.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ToUtf16Test,
    ::testing::Values(
        Utf8Case{"Ascii", "Slidora", u"Slidora"},
        Utf8Case{"EmbeddedNul", "a\0b"s, u"a\0b"s},
        Utf8Case{"TwoByte", "\xC3\xA9", u"\u00E9"},
        Utf8Case{"ThreeByte", "\xE3\x82\xB9", u"\u30B9"},
        Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
        Utf8Case{"FourByteIsSurrogatePair", "\xF0\x9F\xA7\xA9", u"\U0001F9E9"},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        Utf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
        Utf8Case{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"TruncatedAtEnd", "ok\xE3\x82", u"ok\uFFFD"},
        Utf8Case{"TruncatedBeforeAscii", "\xF0\x9F\xA7z", u"\uFFFDz"},
        Utf8Case{"InvalidLeadBytes", "\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD"}),
    [](const auto& tp) { return std::string(tp.param.name); });
