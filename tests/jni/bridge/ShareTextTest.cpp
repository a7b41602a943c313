#include "app/NativeInterface.h"
#include "tests/jni/support/BridgeTest.h"

#include <string>

namespace {

struct ShareCase {
    const char* name;
    const char* utf8;
    std::u32string expected; // code points as Java must hold them
};

void PrintTo(const ShareCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShareTextTest : public BridgeTest, public ::testing::WithParamInterface<ShareCase> {};

} // namespace

TEST_P(ShareTextTest, ArrivesAsTheSameJavaString)
{
    NativeInterface::launchTwitter(GetParam().utf8);
    EXPECT_THAT(drainJavaCalls(env), ::testing::ElementsAre("launchTwitter"));
    EXPECT_EQ(lastSharedText(env), GetParam().expected);
    EXPECT_THAT(log.take(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShareTextTest,
    ::testing::Values(
        ShareCase{"GameShareText", "Android アプリゲーム「スリドラ」 #スリドラ",
                  U"Android アプリゲーム「スリドラ」 #スリドラ"},
        ShareCase{"Empty", "", U""},
        // Outside the basic plane: one code point, two UTF-16 units in Java.
        ShareCase{"Emoji", "stage 12 \xF0\x9F\xA7\xA9 cleared", U"stage 12 \U0001F9E9 cleared"},
        // A truncated sequence and a stray byte are replaced, the rest kept.
        ShareCase{"BrokenBytes", "a\xE3\x82 b\xFF", U"a\uFFFD b\uFFFD"}),
    [](const auto& tp) { return std::string(tp.param.name); });
