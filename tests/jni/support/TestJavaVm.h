#pragma once

#include <jni.h>

#include <string>
#include <vector>

// The one Java VM of the test process, started on first use with the
// compiled stand-ins on its class path. A process can start a VM only once,
// so it is never destroyed.
JavaVM* testJavaVm();
// How many times the VM's own JNI checks have warned about a call so far.
int jniWarningCount();
// The calling thread's environment (the thread must be attached).
JNIEnv* testJniEnv();

// What the stand-in activity has recorded since the last call, oldest first
// ("showIconAd 3", "launchTwitter", ...).
std::vector<std::string> drainJavaCalls(JNIEnv* env);
// The code points of the last share text, exactly as Java holds them.
std::u32string lastSharedText(JNIEnv* env);
// The WeakReference the stand-in keeps to the last share text (a new local reference).
jobject lastSharedTextWeak(JNIEnv* env);
// A full collection; weak references to unreachable objects are cleared.
void collectGarbage(JNIEnv* env);
// The Java thread object of the last recorded call (a new local reference).
jobject lastCallThread(JNIEnv* env);
