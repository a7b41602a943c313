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
    engine::setJavaVm(nullptr);
    const jint version = JNI_OnLoad(vm, nullptr);
    EXPECT_EQ(engine::getJavaVm(), vm);
    void* found = nullptr;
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

    void* library = dlopen(SLIDORA_JNI_PROBE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    auto stored = reinterpret_cast<JavaVM* (*)()>(dlsym(library, "slidoraProbeStoredJavaVm"));
    ASSERT_NE(stored, nullptr) << dlerror();
    EXPECT_EQ(stored(), vm);
    dlclose(library);
}

using NoJavaVmTest = BridgeTest;

TEST_F(NoJavaVmTest, EveryCallLogsBothAttemptsAndCarriesOn)
{
    // The desktop runner has no VM: each call logs that no environment could
    // be had and returns.
    engine::setJavaVm(nullptr);
    NativeInterface::showIconAd(1);
    NativeInterface::showAdSplash(1);
    NativeInterface::showAppliPromotion();
    NativeInterface::showAdImobileWall();
    NativeInterface::launchTwitter("Android アプリゲーム「スリドラ」 #スリドラ");
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 10u);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        EXPECT_EQ(lines[i], "Failed to get the environment using GetEnv()");
        EXPECT_EQ(lines[i + 1], "Failed to get the environment using AttachCurrentThread()");
    }
    EXPECT_THAT(drainJavaCalls(env), IsEmpty());

    engine::setJavaVm(vm); // a host hands the VM over later: calls work from then on
    NativeInterface::showIconAd(1);
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showIconAd 1"));
    EXPECT_THAT(log.take(), IsEmpty());
}
