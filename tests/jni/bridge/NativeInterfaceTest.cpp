#include "app/JavaStaticCall.h"
#include "app/NativeInterface.h"
#include "tests/jni/support/BridgeTest.h"

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct ForwardCase {
    const char* name;
    std::function<void()> call;
    const char* received; // as the stand-in records it
};

void PrintTo(const ForwardCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::vector<ForwardCase>& forwardCases()
{
    // Codes must arrive unchanged, even -7. showAppliPromotion is expected back as
    // showApplipromotion with a small p, and the launchTwitter rows yield the name alone, so this
    // table doesn't cover the text.
    static const std::vector<ForwardCase> cases = {
        {"IconAdHide", [] { NativeInterface::showIconAd(0); }, "showIconAd 0"},
        {"IconAdTitle", [] { NativeInterface::showIconAd(1); }, "showIconAd 1"},
        {"IconAdHeader", [] { NativeInterface::showIconAd(2); }, "showIconAd 2"},
        {"IconAdSelect", [] { NativeInterface::showIconAd(3); }, "showIconAd 3"},
        {"SplashTitle", [] { NativeInterface::showAdSplash(1); }, "showAdSplash 1"},
        {"SplashHard", [] { NativeInterface::showAdSplash(2); }, "showAdSplash 2"},
        {"SplashEasyNormal", [] { NativeInterface::showAdSplash(3); }, "showAdSplash 3"},
        {"NegativeCodePassedAsIs", [] { NativeInterface::showIconAd(-7); }, "showIconAd -7"},
        {"AppliPromotion", [] { NativeInterface::showAppliPromotion(); }, "showApplipromotion"},
        {"WallAd", [] { NativeInterface::showAdImobileWall(); }, "showAdImobileWall"},
        {"Twitter", [] { NativeInterface::launchTwitter("hello"); }, "launchTwitter"},
        {"ExportedIconAd", [] { showIconAdJNI(3); }, "showIconAd 3"},
        {"ExportedSplash", [] { showAdSplashJNI(2); }, "showAdSplash 2"},
        {"ExportedPromotion", [] { showApplipromotionJNI(); }, "showApplipromotion"},
        {"ExportedWall", [] { showAdImobileWallJNI(); }, "showAdImobileWall"},
        {"ExportedTwitter", [] { launchTwitterJNI("x"); }, "launchTwitter"},
    };
    return cases;
}

class ForwardTest : public BridgeTest, public ::testing::WithParamInterface<ForwardCase> {};

} // namespace

TEST_P(ForwardTest, ReachesTheActivityOnceAndLogsNothing)
{
    GetParam().call();
    // ElementsAre with one entry also fails on a second call, such as one made twice by an
    // exported function.
    EXPECT_THAT(drainJavaCalls(env), ElementsAre(GetParam().received));
    EXPECT_THAT(log.take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ForwardTest, ::testing::ValuesIn(forwardCases()),
                         [](const auto& tp) { return std::string(tp.param.name); });

using NativeInterfaceTest = BridgeTest;

TEST_F(NativeInterfaceTest, HooksReachNoJavaAndAdsAreAlwaysWanted)
{
    // Three rounds show that neither the hooks nor the query change the answer on a later call.
    for (int i = 0; i < 3; ++i) {
        NativeInterface::attachIconAd();
        NativeInterface::confirmNeedToDisplayAd();
        NativeInterface::leaderBoard();
        EXPECT_TRUE(NativeInterface::getNeedToDisplayAd());
    }
    EXPECT_THAT(drainJavaCalls(env), IsEmpty());
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(NativeInterfaceTest, CallsArriveInTheOrderMade)
{
    NativeInterface::showIconAd(1);
    NativeInterface::showAdSplash(1);
    NativeInterface::showIconAd(0);
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showIconAd 1", "showAdSplash 1", "showIconAd 0"));
}

TEST_F(NativeInterfaceTest, NullShareTextIsLoggedAndPostsNothing)
{
    NativeInterface::launchTwitter(nullptr);
    EXPECT_THAT(drainJavaCalls(env), IsEmpty());
    EXPECT_THAT(log.take(), ElementsAre("launchTwitter called without a text"));
    // The refused call must leave the bridge usable, so a normal share follows.
    NativeInterface::launchTwitter("next");
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("launchTwitter"));
}

TEST_F(NativeInterfaceTest, ShareTextIsReleasedAfterTheCall)
{
    // The calling thread never returns to Java, so a local reference the
    // bridge forgot would keep the string alive for good.
    NativeInterface::launchTwitter("first");
    jobject weak = lastSharedTextWeak(env);
    NativeInterface::launchTwitter("second"); // the stand-in lets go of "first"
    collectGarbage(env);
    jclass weakClass = env->GetObjectClass(weak);
    // get() returns null once the string has been collected; a leaked local reference would make
    // it return the string.
    jobject referent = env->CallObjectMethod(weak, env->GetMethodID(weakClass, "get", "()Ljava/lang/Object;"));
    ASSERT_FALSE(exceptionPending());
    EXPECT_EQ(referent, nullptr) << "the first share text is still referenced";
    env->DeleteLocalRef(referent);
    env->DeleteLocalRef(weakClass);
    env->DeleteLocalRef(weak);
}

TEST_F(NativeInterfaceTest, ClassPathIsTheBuildSetting)
{
    const std::string path = bridgeClassPath();
    EXPECT_EQ(path, SLIDORA_EXPECTED_CLASS_PATH);
    // The slash matters: com/x/Slidora and plain Slidora pass, while com/x/MySlidora doesn't.
    EXPECT_TRUE(path.ends_with("/Slidora") || path == "Slidora");
}
