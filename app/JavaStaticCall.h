#pragma once

#include <jni.h>

// Tag of every log line of the bridge.
inline constexpr const char* kBridgeLogTag = "NativeInterface";

// One call of a static method of the app's activity class, filled by
// resolveStaticMethod; it lives only for the call.
struct JavaStaticCall {
    JNIEnv* env = nullptr;      // the calling thread's environment
    jclass classRef = nullptr;  // local reference to the activity class
    jmethodID methodId = nullptr;
};

// JNI name of the activity class the bridge calls (a build setting).
const char* bridgeClassPath();

// The calling thread's JNI environment from the engine's Java VM, attaching
// the thread when needed. Null (with the failure logged) when there is none.
JNIEnv* attachJavaEnv();

// A local reference to the activity class, or null (logged) when the VM does
// not know it.
jclass findBridgeClass(JNIEnv* env);

// Looks up the activity class and its static method `name` with JNI
// `signature`. On success `call` holds all three parts and must be ended with
// finishStaticCall; on failure it has been logged and nothing is held.
bool resolveStaticMethod(JavaStaticCall& call, const char* name, const char* signature);

// Ends a call after the method has run: a Java exception thrown by `name` is
// logged and cleared, and the class reference is deleted.
void finishStaticCall(JavaStaticCall& call, const char* name);
