#pragma once

#include <jni.h>

namespace engine {

// For a native thread that the engine has just attached to `vm`: detaches it
// when the thread ends. The VM requires attached threads to detach before
// they exit; the process's main thread is never detached this way.
void detachFromJavaVmAtThreadExit(JavaVM* vm);

} // namespace engine
