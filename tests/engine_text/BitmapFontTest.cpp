/*
 * Checks how bitmap font text is parsed, how glyphs that do not fit a page picture are dropped,
 * and how UTF-8 turns into code points. Well-formed text goes through parseBitmapFont and is read
 * back by glyph and kerning look-ups. Malformed text comes from a table of rows, each pairing the
 * text with the place the error must start with and words it must hold. The rows share a valid
 * header and a valid char line, so each can spoil one thing and the reported line number stays
 * easy to work out.
 */
#include <gtest/gtest.h>

#include "engine/text/BitmapFont.h"
#include "tests/engine_base/CaseName.h"

namespace engine {
namespace {

constexpr const char* kHeader =
    "info face=\"Tiny\" size=16 charset=\"\" padding=0,0,0,0\n"
    "common lineHeight=20 base=16 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"tiny page.png\"\n";

TEST(BitmapFontTest, ReadsTheTextFormat)
{
    // Some lines end in \r\n and others in \n, and both must parse alike. The second char leaves
    // out page and chnl, and has a negative xoffset.
    const std::string text = std::string(kHeader) +
                             "chars count=2\r\n"
                             "char id=49 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\r\n"
                             "char id=12354 x=8 y=2 width=8 height=12 xoffset=-1 yoffset=3 xadvance=12\n"
                             "kernings count=1\n"
                             "kerning first=49 second=12354 amount=-2\n";
    BitmapFont font;
    std::string error;
    ASSERT_TRUE(parseBitmapFont(text, "tiny.fnt", font, error)) << error;
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.base, 16);
    EXPECT_EQ(font.pages, std::vector<std::string>{"tiny page.png"});
    ASSERT_NE(font.glyph('1'), nullptr);
    EXPECT_EQ(font.glyph('1')->xAdvance, 10);
    EXPECT_EQ(font.glyph('1')->yOffset, 4);
    const BitmapGlyph* a = font.glyph(12354); // Japanese "a", page defaulted to 0
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->page, 0);
    // A kerning pair has an order: 49 then 12354 gives -2, while the reverse has no entry and
    // gives 0.
    EXPECT_EQ(font.kerning('1', 12354), -2);
    EXPECT_EQ(font.kerning(12354, '1'), 0);
    EXPECT_EQ(font.glyph('2'), nullptr);
}

// One malformed font and the error it must give. The text is an owned string because many rows
// join it from temporaries, which a plain pointer would outlive.
struct BadFont {
    const char* label;
    std::string text;
    const char* where; // expected start of the error: "file:line"
    const char* what;
    // GoogleTest finds this by argument lookup and prints the label for a failing row instead of
    // the raw bytes of the struct.
    friend void PrintTo(const BadFont& c, std::ostream* os) { *os << c.label; }
};

class MalformedFontTest : public ::testing::TestWithParam<BadFont> {};

TEST_P(MalformedFontTest, IsRefusedNamingFileAndLine)
{
    BitmapFont font;
    font.lineHeight = 99; // whatever was there is cleared
    std::string error;
    EXPECT_FALSE(parseBitmapFont(GetParam().text, "number_font.fnt", font, error));
    // rfind with position 0 can match at the very start alone, so this is a prefix test. A where
    // without a line number, as in the binary row, accepts whatever follows the file name.
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().what), std::string::npos) << error;
    // A refused file must leave no half-read font behind: the 99 set above goes back to 0, and
    // glyphs read before the bad line are gone too.
    EXPECT_EQ(font.lineHeight, 0);
    EXPECT_TRUE(font.glyphs.empty());
}

// Valid by itself. It fails in the rows below because of where it stands: before any common line,
// or after one with no page declared.
const std::string kChar = "char id=49 x=0 y=0 width=8 height=12 xadvance=10\n";

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFontTest,
    ::testing::Values(
        BadFont{"empty", "", "number_font.fnt:0", "no \"common\" line"},
        BadFont{"no page", "common lineHeight=20\n" + kChar, "number_font.fnt:2", "page"},
        BadFont{"bad number", std::string(kHeader) + "char id=49 x=0 y=zero width=8 height=12 xadvance=10\n",
                "number_font.fnt:4", "\"zero\" for y"},
        BadFont{"number with junk", std::string(kHeader) + "char id=49 x=0 y=0 width=8px height=12 xadvance=10\n",
                "number_font.fnt:4", "width"},
        BadFont{"unclosed quote", "info face=\"Tiny size=16\n", "number_font.fnt:1", "malformed"},
        BadFont{"pair without value", "common lineHeight\n", "number_font.fnt:1", "malformed"},
        BadFont{"missing advance", std::string(kHeader) + "char id=49 x=0 y=0 width=8 height=12\n",
                "number_font.fnt:4", "xadvance"},
        BadFont{"negative size", std::string(kHeader) + "char id=49 x=0 y=0 width=-8 height=12 xadvance=1\n",
                "number_font.fnt:4", "negative"},
        BadFont{"outside the page", std::string(kHeader) + "char id=49 x=30 y=0 width=8 height=12 xadvance=1\n",
                "number_font.fnt:4", "outside"},
        BadFont{"undefined page", std::string(kHeader) + "char id=49 x=0 y=0 width=8 height=12 xadvance=1 page=1\n",
                "number_font.fnt:4", "page 1"},
        BadFont{"char before common", kChar + kHeader, "number_font.fnt:1", "before"},
        BadFont{"zero line height", "common lineHeight=0\n", "number_font.fnt:1", "lineHeight"},
        BadFont{"unknown line", std::string(kHeader) + "glyph id=1\n", "number_font.fnt:4", "unknown"},
        BadFont{"binary file", std::string("BMF\x03\x01", 5), "number_font.fnt", "binary"},
        // Measures are held to the 16 bits of the binary form, so no sum of
        // them overflows (the page check adds x and width).
        BadFont{"glyph past any page", std::string(kHeader) + "char id=49 x=2147483647 y=0 width=1 height=1 xadvance=1\n",
                "number_font.fnt:4", "x 2147483647 is above 65535"},
        BadFont{"huge advance", std::string(kHeader) + "char id=49 x=0 y=0 width=8 height=12 xadvance=2147483647\n",
                "number_font.fnt:4", "xadvance 2147483647 is above 32767"},
        BadFont{"huge offset", std::string(kHeader) + "char id=49 x=0 y=0 width=8 height=12 yoffset=-40000 xadvance=1\n",
                "number_font.fnt:4", "yoffset -40000 is below -32768"},
        BadFont{"huge line height", "common lineHeight=2147483647\n", "number_font.fnt:1", "lineHeight"},
        BadFont{"huge kerning", std::string(kHeader) + "kerning first=1 second=2 amount=-2147483648\n",
                "number_font.fnt:4", "amount"}),
    slidora_test::LabelName());

TEST(BitmapFontTest, GlyphsOutsideTheirPagePictureAreRemoved)
{
    // No scaleW/scaleH: only the picture's real size can tell.
    const std::string text = "common lineHeight=20\npage id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\n"
                             "char id=49 x=0 y=0 width=32 height=16 xadvance=1\n"
                             "char id=50 x=30 y=0 width=8 height=8 xadvance=1\n"
                             "char id=51 x=0 y=10 width=8 height=8 xadvance=1\n"
                             "char id=52 x=60 y=0 width=8 height=8 xadvance=1 page=1\n";
    BitmapFont font;
    std::string error;
    ASSERT_TRUE(parseBitmapFont(text, "unscaled.fnt", font, error)) << error;
    // Against 32 x 16, '2' runs from x 30 to 38 and '3' from y 10 to 18, so both go. '1' ends
    // exactly at 32 and 16, and touching the edge still counts as inside. The removed codes come
    // back so that a caller can name them.
    EXPECT_EQ(font.removeGlyphsOutside(0, 32, 16), (std::vector<std::uint32_t>{'2', '3'}));
    EXPECT_NE(font.glyph('1'), nullptr) << "a glyph filling the page fits";
    EXPECT_NE(font.glyph('4'), nullptr) << "another page's glyph is not judged by this picture";
    // '4' runs from x 60 to 68, past 64, and goes once its own page is judged. That leaves '1'
    // alone in the font.
    EXPECT_EQ(font.removeGlyphsOutside(1, 64, 64), (std::vector<std::uint32_t>{'4'}));
    EXPECT_EQ(font.glyphs.size(), 1u);
}

TEST(BitmapFontTest, Utf8DecodesAndReplacesBrokenBytes)
{
    // Sequences of one, three and four bytes, the last one giving a code point above 0xFFFF.
    EXPECT_EQ(decodeUtf8("A\xE3\x81\x82\xF0\x9F\x98\x80"), (std::vector<std::uint32_t>{'A', 0x3042, 0x1F600}));
    // A three-byte sequence cut short gives one replacement for each byte it has, not one for the
    // whole.
    EXPECT_EQ(decodeUtf8("\xE3\x81"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD}));
    // A continuation byte with no lead byte is replaced by itself, and decoding picks up at the
    // next byte, so the x is kept.
    EXPECT_EQ(decodeUtf8("\x80x"), (std::vector<std::uint32_t>{0xFFFD, 'x'}));
}

} // namespace
} // namespace engine
