#pragma once

#include <jni.h>

namespace engine {

// The JNI version the engine asks the VM for.
inline constexpr jint kJniVersion = JNI_VERSION_1_4;

// The process's Java VM. JNI_OnLoad stores it when a VM loads the game
// library; a host that embeds its own VM hands it over with setJavaVm. It is
// null when the game runs without Java (the desktop runner).
void setJavaVm(JavaVM* vm);
JavaVM* getJavaVm();

} // namespace engine
