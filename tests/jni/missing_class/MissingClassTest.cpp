/*
 * Checks that operations which need the Java class fail softly when the VM can't find it. Each one
 * logs a single line naming the class path, leaves no exception pending and records nothing in
 * Java, while the hooks and the ad query work without the class.
 */
#include "app/NativeInterface.h"
#include "tests/jni/support/BridgeTest.h"

#include <functional>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Built with a class path the VM does not know ("com/orvex/slidora/absent/Slidora").

namespace {

struct Operation {
    const char* name;
    std::function<void()> call;
};

void PrintTo(const Operation& op, std::ostream* os)
{
    *os << op.name;
}

class MissingClassTest : public BridgeTest, public ::testing::WithParamInterface<Operation> {};

} // namespace

TEST_P(MissingClassTest, LogsTheClassPathAndLeavesTheVmUsable)
{
    // Repeating the press shows that a failed lookup isn't remembered as a success or reported
    // just once: each of the three rounds needs its own line.
    for (int press = 0; press < 3; ++press) {
        GetParam().call();
        EXPECT_THAT(log.take(), ElementsAre("Failed to find class of com/orvex/slidora/absent/Slidora"));
        // The lookup's NoClassDefFoundError was cleared: the VM takes the next
        // call on this thread.
        EXPECT_FALSE(exceptionPending());
        EXPECT_THAT(drainJavaCalls(env), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, MissingClassTest,
    ::testing::Values(Operation{"IconAd", [] { NativeInterface::showIconAd(1); }},
                      Operation{"Splash", [] { NativeInterface::showAdSplash(3); }},
                      Operation{"AppliPromotion", [] { NativeInterface::showAppliPromotion(); }},
                      Operation{"WallAd", [] { NativeInterface::showAdImobileWall(); }},
                      Operation{"Twitter", [] { NativeInterface::launchTwitter("スリドラ"); }}),
    [](const auto& tp) { return std::string(tp.param.name); });

using MissingClassHooksTest = BridgeTest;

TEST_F(MissingClassHooksTest, HooksAndAdQueryNeedNoClass)
{
    NativeInterface::attachIconAd();
    NativeInterface::confirmNeedToDisplayAd();
    NativeInterface::leaderBoard();
    EXPECT_TRUE(NativeInterface::getNeedToDisplayAd());
    // An attempted class lookup would have logged its failure here, so an empty log means none was
    // made.
    EXPECT_THAT(log.take(), IsEmpty());
}
