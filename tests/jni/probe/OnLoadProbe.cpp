// A library for the VM to load: the engine's VM keeper (with its JNI_OnLoad)
// plus one function through which the test reads what the keeper stored.
#include "engine/jni/JavaVm.h"

extern "C" JNIEXPORT JavaVM* slidoraProbeStoredJavaVm()
{
    return engine::getJavaVm();
}
