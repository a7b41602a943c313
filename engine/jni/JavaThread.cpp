/*
 * Attaches threads to the Java VM and detaches them through the destructor of a pthread key. The
 * key is made once per process, while each thread keeps its own value under it.
 */
#include "engine/jni/JavaThread.h"

#include "engine/base/Log.h"

#include <pthread.h>

namespace {

pthread_key_t g_key;
pthread_once_t g_once = PTHREAD_ONCE_INIT;
bool g_keyReady = false;

// Runs as the thread ends, with the VM that thread was attached to.
void detachThread(void* vm)
{
    static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

void createKey()
{
    g_keyReady = pthread_key_create(&g_key, detachThread) == 0;
}

} // namespace

namespace engine {

jint attachCurrentThread(JavaVM* vm, JNIEnv** env)
{
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

void detachFromJavaVmAtThreadExit(JavaVM* vm)
{
    pthread_once(&g_once, createKey);
    // The destructor runs only for threads whose value is non-null, so storing the VM is what arms
    // the detach.
    if (!g_keyReady || pthread_setspecific(g_key, vm) != 0) {
        ENGINE_LOG_WARN("could not arrange to detach this thread from the Java VM at its exit");
    }
}

} // namespace engine
