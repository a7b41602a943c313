/*
 * Tests how the engine gets hold of the Java VM and what NativeInterface does with and without it.
 * The first two tests run JNI_OnLoad, once by a direct call and once through System.load on a
 * separate probe library. The other two take the VM away: operations are then written to the log
 * and to NativeCallRecord, and handing the VM back sends them to Java again.
 */
#include "app/NativeCallRecord.h"
#include "app/NativeInterface.h"
#include "engine/jni/JavaVm.h"
#include "tests/jni/support/BridgeTest.h"

#include <dlfcn.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

using JavaVmTest = BridgeTest;

TEST_F(JavaVmTest, OnLoadKeepsTheVmAndAsksForAVersionItHas)
{
    // SetUp has already stored the VM; clearing it first means the check below can pass only
    // through JNI_OnLoad.
    engine::setJavaVm(nullptr);
    const jint version = JNI_OnLoad(vm, nullptr);
    EXPECT_EQ(engine::getJavaVm(), vm);
    void* found = nullptr;
    // GetEnv returns JNI_EVERSION for a version the VM lacks, so JNI_OK shows that the returned
    // version is usable.
    EXPECT_EQ(vm->GetEnv(&found, version), JNI_OK);
    NativeInterface::showIconAd(2);
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showIconAd 2"));
}

TEST_F(JavaVmTest, LibraryLoadedByTheVmKeepsIt)
{
    // The VM itself loads a library built from the engine's VM keeper and
    // runs its JNI_OnLoad.
    jclass system = env->FindClass("java/lang/System");
    jstring path = env->NewStringUTF(SLIDORA_JNI_PROBE);
    env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V"), path);
    ASSERT_FALSE(exceptionPending()) << "System.load failed for " << SLIDORA_JNI_PROBE;
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(system);

    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this finds the
    // copy the VM loaded and can't load one itself.
    void* library = dlopen(SLIDORA_JNI_PROBE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    auto stored = reinterpret_cast<JavaVM* (*)()>(dlsym(library, "slidoraProbeStoredJavaVm"));
    ASSERT_NE(stored, nullptr) << dlerror();
    EXPECT_EQ(stored(), vm);
    dlclose(library);
}

class NoJavaVmTest : public BridgeTest {
protected:
    void TearDown() override
    {
        // The record is a singleton and would carry its calls into the next test; the base
        // TearDown then gives the engine its VM back.
        NativeCallRecord::destroyInstance();
        BridgeTest::TearDown();
    }
};

TEST_F(NoJavaVmTest, EveryCallIsOneLineAndKeptInTheRecord)
{
    // The desktop runner has no VM: each operation writes what it was asked,
    // hooks included, and nothing reaches Java.
    engine::setJavaVm(nullptr);
    NativeInterface::attachIconAd();
    NativeInterface::confirmNeedToDisplayAd();
    NativeInterface::showIconAd(1);
    EXPECT_TRUE(NativeInterface::getNeedToDisplayAd());
    NativeInterface::showAdSplash(3);
    NativeInterface::showAppliPromotion();
    NativeInterface::showAdImobileWall();
    NativeInterface::launchTwitter("Android アプリゲーム「スリドラ」 #スリドラ");
    NativeInterface::launchTwitter(nullptr);
    NativeInterface::leaderBoard();
    const std::vector<std::string> expected = {
        "attachIconAd()", "confirmNeedToDisplayAd()", "showIconAd(1)", "getNeedToDisplayAd()",
        "showAdSplash(3)", "showAppliPromotion()", "showAdImobileWall()",
        "launchTwitter(\"Android アプリゲーム「スリドラ」 #スリドラ\")", "launchTwitter(null)", "leaderBoard()"};
    EXPECT_EQ(log.take(), expected);
    const auto& calls = NativeCallRecord::getInstance()->getCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.end()), expected);
    EXPECT_THAT(drainJavaCalls(env), IsEmpty());

    NativeCallRecord::getInstance()->clear();
    EXPECT_THAT(NativeCallRecord::getInstance()->getCalls(), IsEmpty());

    engine::setJavaVm(vm); // a host hands the VM over later: calls reach Java from then on
    NativeInterface::showIconAd(1);
    NativeInterface::attachIconAd();
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showIconAd 1"));
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_THAT(NativeCallRecord::getInstance()->getCalls(), IsEmpty());
}

TEST_F(NoJavaVmTest, TheRecordKeepsTheLatestCalls)
{
    engine::setJavaVm(nullptr);
    // The expected texts need a capacity of 256: 300 calls use codes 0 to 299, the oldest 44 (0 to
    // 43) drop out, and 44 to 299 remain.
    const int calls = static_cast<int>(NativeCallRecord::kCapacity) + 44;
    for (int code = 0; code < calls; ++code) NativeInterface::showIconAd(code);
    const auto& kept = NativeCallRecord::getInstance()->getCalls();
    ASSERT_EQ(kept.size(), NativeCallRecord::kCapacity);
    EXPECT_EQ(kept.front(), "showIconAd(44)");
    EXPECT_EQ(kept.back(), "showIconAd(299)");
    EXPECT_EQ(log.take().size(), static_cast<std::size_t>(calls)) << "the log keeps every line";
}
