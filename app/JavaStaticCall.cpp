/*
 * Carries a call from native code to a static Java method in two halves. resolveStaticMethod gets
 * the thread's environment, then the class, then the method id, and stops at the first that is
 * null. The caller makes the call itself and hands the same JavaStaticCall to finishStaticCall.
 * Nothing is cached, so every call repeats the whole lookup.
 */
#include "app/JavaStaticCall.h"

#include "engine/base/Log.h"
#include "engine/jni/JavaException.h"
#include "engine/jni/JavaThread.h"
#include "engine/jni/JavaVm.h"

#ifndef ACTIVITY_CLASS_PATH
#error "ACTIVITY_CLASS_PATH (the JNI name of the activity class) must be set by the build"
#endif

namespace {

void logBridge(const char* message)
{
    engine::logWrite(engine::LogPriority::Debug, kBridgeLogTag, message);
}

} // namespace

const char* bridgeClassPath()
{
    return ACTIVITY_CLASS_PATH;
}

JNIEnv* attachJavaEnv()
{
    JavaVM* vm = engine::getJavaVm();
    void* found = nullptr;
    const bool hadEnv = vm != nullptr && vm->GetEnv(&found, engine::kJniVersion) == JNI_OK;
    if (!hadEnv) {
        logBridge("Failed to get the environment using GetEnv()");
    }
    // Attaching an attached thread changes nothing, so it is done every time.
    JNIEnv* env = nullptr;
    if (vm == nullptr || engine::attachCurrentThread(vm, &env) < 0) {
        logBridge("Failed to get the environment using AttachCurrentThread()");
        // An environment found by GetEnv still serves this thread when attaching fails. With a
        // null VM hadEnv is false, so the result is null.
        return hadEnv ? static_cast<JNIEnv*>(found) : nullptr;
    }
    // Only a thread that was not attached before is set to detach at its exit; one that arrived
    // attached may be running Java code.
    if (!hadEnv) {
        engine::detachFromJavaVmAtThreadExit(vm);
    }
    return env;
}

jclass findBridgeClass(JNIEnv* env)
{
    jclass cls = env->FindClass(bridgeClassPath());
    if (cls == nullptr) {
        // The failed lookup leaves NoClassDefFoundError pending; clear it so the
        // thread can go on using the VM.
        engine::clearPendingJavaException(env);
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "Failed to find class of %s", bridgeClassPath());
    }
    return cls;
}

bool resolveStaticMethod(JavaStaticCall& call, const char* name, const char* signature)
{
    // Cleared first, so a failure leaves three nulls whatever the caller passed in.
    call = JavaStaticCall{};
    JNIEnv* env = attachJavaEnv();
    if (env == nullptr) {
        return false;
    }
    jclass cls = findBridgeClass(env);
    if (cls == nullptr) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (method == nullptr) {
        engine::clearPendingJavaException(env); // NoSuchMethodError
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "Failed to find static method id of %s", name);
        // The calling thread may never return to Java, so nothing else would
        // ever free this reference.
        env->DeleteLocalRef(cls);
        return false;
    }
    call = JavaStaticCall{env, cls, method};
    return true;
}

void finishStaticCall(JavaStaticCall& call, const char* name)
{
    // Left pending, the exception would make the thread's next FindClass illegal.
    if (engine::clearPendingJavaException(call.env)) {
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "Java method %s threw an exception", name);
    }
    call.env->DeleteLocalRef(call.classRef);
    call = JavaStaticCall{};
}
