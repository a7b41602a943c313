#pragma once

#include "tests/jni/support/LogCapture.h"
#include "tests/jni/support/TestJavaVm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <jni.h>

// A test of the bridge against the real VM: the engine holds the VM, the
// stand-in's record starts empty and the bridge's log lines are captured.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the VM would refuse further calls on this thread.
    bool exceptionPending() const { return env->ExceptionCheck() == JNI_TRUE; }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    LogCapture log{"NativeInterface"};
    int jniWarnings = 0;
};
