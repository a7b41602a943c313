#pragma once

#include <jni.h>

namespace engine {

// Clears the Java exception pending on `env`, if any, so that the thread may
// make further JNI calls. Returns whether one was pending.
bool clearPendingJavaException(JNIEnv* env);

} // namespace engine
