// The page's address options: the runner's rules for each value, one line
// for each option left out, and the others still taken.
#include <gtest/gtest.h>

#include "web/PageOptions.h"

namespace {

TEST(PageOptions, TakesTheRunnersOptionsAndTheClock)
{
    const PageOptions o = PageOptions::parse("seed=42&lang=ja&size=640x1136&clock=virtual");
    EXPECT_TRUE(o.refused.empty());
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.language, "ja");
    ASSERT_TRUE(o.frameSize);
    EXPECT_EQ(*o.frameSize, engine::Size(640, 1136));
    EXPECT_TRUE(o.virtualClock);

    // An empty query refuses nothing and leaves the seed and the size without a value, which keeps
    // "not given" apart from a seed of 0.
    const PageOptions none = PageOptions::parse("");
    EXPECT_TRUE(none.refused.empty());
    EXPECT_FALSE(none.seed);
    EXPECT_FALSE(none.frameSize);
    EXPECT_EQ(none.language, "");
    EXPECT_FALSE(none.virtualClock);
    EXPECT_FALSE(PageOptions::parse("clock=real&&").virtualClock);
}

TEST(PageOptions, DecodesTheAddressForm)
{
    // Names and values are both decoded: %65 is e, %37 is 7 and %6E is n. An escape takes exactly
    // two digits, so 320%78480 reads as 320x480.
    const PageOptions o = PageOptions::parse("se%65d=%37&lang=e%6E&size=320%78480");
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // line.
    EXPECT_TRUE(o.refused.empty()) << o.refused.front();
    EXPECT_EQ(o.seed.value_or(0), 7u);
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.frameSize.value_or(engine::Size()), engine::Size(320, 480));
}

TEST(PageOptions, ABadOptionIsLeftOutWithALineAndTheOthersStay)
{
    struct Case {
        const char* query;
        const char* says;
    };
    // Each query pairs one bad option with a good lang=ja, which must still be taken, even after a
    // refused lang. 99999999999 is all digits but more than 32 bits hold, and 10x10 has the right
    // form but is refused as a size.
    for (const Case& c : {
             Case{"seed=-1&lang=ja", "seed wants a whole number"},
             Case{"seed=99999999999&lang=ja", "seed wants a whole number"},
             Case{"size=10x10&lang=ja", "size wants WxH"},
             Case{"size=big&lang=ja", "size wants WxH"},
             Case{"lang=fr&lang=ja", "lang wants ja or en, not \"fr\""},
             Case{"clock=fast&lang=ja", "clock wants virtual or real"},
             Case{"play=1&lang=ja", "unknown option \"play\""},
             Case{"%00=1&lang=ja", "unknown option \"\\x00\""},
         }) {
        const PageOptions o = PageOptions::parse(c.query);
        // Ends the test on a wrong count, because refused[0] is read next.
        ASSERT_EQ(o.refused.size(), 1u) << c.query;
        EXPECT_NE(o.refused[0].find(c.says), std::string::npos) << c.query << ": " << o.refused[0];
        EXPECT_EQ(o.refused[0].find("--"), std::string::npos) << o.refused[0];
        EXPECT_EQ(o.language, "ja") << c.query;
        EXPECT_FALSE(o.seed) << c.query;
        EXPECT_FALSE(o.frameSize) << c.query;
    }
    // A hostile value gives a short line.
    const PageOptions big = PageOptions::parse("lang=" + std::string(100000, 'x'));
    // The 100000 characters must not be repeated in full in the message.
    ASSERT_EQ(big.refused.size(), 1u);
    EXPECT_LT(big.refused[0].size(), 200u);
}

} // namespace
