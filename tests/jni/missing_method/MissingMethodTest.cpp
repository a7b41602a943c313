/*
 * Checks failures that come after the class has been found: a method that is absent, one with
 * another signature and one that throws. In each case the bridge writes one log line, leaves no
 * exception behind, and a following call still gets through.
 */
#include "app/NativeInterface.h"
#include "tests/jni/support/BridgeTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Built against "com/orvex/slidora/partial/Slidora": it has no showAdSplash,
// its showIconAd takes a long, and its showAdImobileWall throws.

using MissingMethodTest = BridgeTest;

TEST_F(MissingMethodTest, EachPressLogsTheMethodNameAndTheNextCallWorks)
{
    for (int press = 0; press < 3; ++press) {
        NativeInterface::showAdSplash(2);
        EXPECT_THAT(log.take(), ElementsAre("Failed to find static method id of showAdSplash"));
        EXPECT_FALSE(exceptionPending());
        EXPECT_THAT(drainJavaCalls(env), IsEmpty());

        NativeInterface::showAppliPromotion();
        EXPECT_THAT(drainJavaCalls(env), ElementsAre("showApplipromotion"));
        EXPECT_THAT(log.take(), IsEmpty());
    }
}

TEST_F(MissingMethodTest, AMethodOfAnotherSignatureCountsAsMissing)
{
    // A JNI method lookup matches name and signature together, so the method taking a long isn't
    // found and Java is never entered.
    NativeInterface::showIconAd(2);
    EXPECT_THAT(log.take(), ElementsAre("Failed to find static method id of showIconAd"));
    EXPECT_THAT(drainJavaCalls(env), IsEmpty());
    NativeInterface::launchTwitter("Android アプリゲーム「スリドラ」 #スリドラ");
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("launchTwitter"));
    EXPECT_EQ(lastSharedText(env), U"Android アプリゲーム「スリドラ」 #スリドラ");
}

TEST_F(MissingMethodTest, AnExceptionThrownInJavaIsLoggedAndCleared)
{
    NativeInterface::showAdImobileWall();
    // The call is recorded although it throws, so Java was entered; the failed lookups above leave
    // no record.
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showAdImobileWall"));
    EXPECT_THAT(log.take(), ElementsAre("Java method showAdImobileWall threw an exception"));
    EXPECT_FALSE(exceptionPending());
    NativeInterface::showAppliPromotion();
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showApplipromotion"));
}
