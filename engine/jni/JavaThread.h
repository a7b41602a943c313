#pragma once

#include <jni.h>

namespace engine {

// AttachCurrentThread with one signature on every platform (the JDK's jni.h
// takes void**, Android's JNIEnv**). Returns the VM's status.
jint attachCurrentThread(JavaVM* vm, JNIEnv** env);

// For a native thread that the engine has just attached to `vm`: detaches it
// when the thread ends. The VM requires attached threads to detach before
// they exit; the process's main thread is never detached this way.
void detachFromJavaVmAtThreadExit(JavaVM* vm);

} // namespace engine
