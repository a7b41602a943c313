#include "engine/jni/JavaVm.h"

#include <atomic>

namespace {
// Written once at load time, read by whichever thread calls into Java.
std::atomic<JavaVM*> g_vm{nullptr};
} // namespace

namespace engine {

void setJavaVm(JavaVM* vm)
{
    g_vm.store(vm, std::memory_order_release);
}

JavaVM* getJavaVm()
{
    return g_vm.load(std::memory_order_acquire);
}

} // namespace engine

// Kept in this file on purpose: whatever links the bridge links this object,
// so the loader hook is never dropped from the game's shared library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    engine::setJavaVm(vm);
    return engine::kJniVersion;
}
