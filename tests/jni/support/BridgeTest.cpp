/*
 * Gives each test an empty record and log, then checks that it left no exception or new JNI
 * warning.
 */
#include "tests/jni/support/BridgeTest.h"

#include "engine/jni/JavaVm.h"

void BridgeTest::SetUp()
{
    vm = testJavaVm();
    env = testJniEnv();
    ASSERT_NE(env, nullptr);
    engine::setJavaVm(vm);
    drainJavaCalls(env);
    log.take();
    jniWarnings = jniWarningCount();
}

void BridgeTest::TearDown()
{
    EXPECT_FALSE(exceptionPending()) << "a Java exception was left pending";
    // Cleared after the check, so one failure can't spill over.
    env->ExceptionClear();
    EXPECT_EQ(jniWarningCount(), jniWarnings) << "the VM's JNI checks warned about a call (see its output)";
    engine::setJavaVm(vm);
}
