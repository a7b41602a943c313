#include "app/NativeInterface.h"
#include "tests/jni/support/BridgeTest.h"

#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

bool attached(JavaVM* vm)
{
    void* env = nullptr;
    return vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK;
}

bool isAlive(JNIEnv* env, jobject thread)
{
    jclass cls = env->GetObjectClass(thread);
    const bool alive = env->CallBooleanMethod(thread, env->GetMethodID(cls, "isAlive", "()Z")) == JNI_TRUE;
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(cls);
    return alive;
}

} // namespace

using BridgeThreadTest = BridgeTest;

TEST_F(BridgeThreadTest, SecondNativeThreadIsAttachedAndCallsWork)
{
    bool attachedBefore = true;
    bool attachedAfter = false;
    std::vector<std::string> firstCallLog;
    std::vector<std::string> secondCallLog;
    std::thread worker([&] {
        attachedBefore = attached(vm);
        NativeInterface::showIconAd(3);
        firstCallLog = log.take();
        attachedAfter = attached(vm);
        NativeInterface::showAdSplash(1);
        secondCallLog = log.take();
    });
    worker.join();

    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(attachedAfter);
    // A thread the VM does not know yet gets no environment from GetEnv; it is
    // attached instead, and from then on the lookup succeeds quietly.
    EXPECT_THAT(firstCallLog, ElementsAre("Failed to get the environment using GetEnv()"));
    EXPECT_THAT(secondCallLog, IsEmpty());
    EXPECT_THAT(drainJavaCalls(env), ElementsAre("showIconAd 3", "showAdSplash 1"));

    // The calls ran on the worker's own Java thread, which ended with it: the
    // bridge detached the thread it had attached.
    jobject javaThread = lastCallThread(env);
    ASSERT_NE(javaThread, nullptr);
    jclass threadClass = env->FindClass("java/lang/Thread");
    jobject mainThread = env->CallStaticObjectMethod(
        threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
    ASSERT_FALSE(exceptionPending());
    EXPECT_FALSE(env->IsSameObject(javaThread, mainThread));
    EXPECT_FALSE(isAlive(env, javaThread));
    env->DeleteLocalRef(mainThread);
    env->DeleteLocalRef(threadClass);
    env->DeleteLocalRef(javaThread);
}

TEST_F(BridgeThreadTest, AnAttachedThreadIsLeftAsItWas)
{
    // The test's main thread made the VM and is attached: no log line, and the
    // bridge does not detach it.
    NativeInterface::showIconAd(1);
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_TRUE(attached(vm));
}
