#include "tests/jni/support/TestJavaVm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kLogClass = "com/orvex/slidora/test/BridgeLog";

std::atomic<int> g_jniWarnings{0};

// Everything the VM prints passes here: -Xcheck:jni reports misuse of JNI as
// "WARNING in native method: ..." and carries on, so those lines are counted.
jint JNICALL vmPrint(FILE* stream, const char* format, va_list args)
{
    char line[1024];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    if (std::strstr(line, "WARNING in native method") != nullptr) {
        g_jniWarnings.fetch_add(1);
    }
    std::fputs(line, stream);
    return n;
}

JavaVM* startVm()
{
    std::string classPath = std::string("-Djava.class.path=") + SLIDORA_JNI_CLASSES;
    // -Xcheck:jni makes the VM itself vet every JNI call the bridge makes;
    // -Xrs keeps it off the signals the test runner uses.
    std::vector<JavaVMOption> options = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)},
    };
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's sigaction wrapper makes the VM's periodic check of its
    // own signal handlers report them as replaced; this turns that check off.
    // The sanitizer leaves every fault signal to the VM (SanitizerOptions.cpp),
    // so the VM still installs all its handlers.
    options.push_back({const_cast<char*>("-XX:+AllowUserSignalHandlers"), nullptr});
#endif
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ADD_FAILURE() << "could not start the Java VM";
        std::abort();
    }
    return vm;
}

// A Java exception in the test's own reads is a broken fixture, not a result.
void checkNoException(JNIEnv* env, const char* what)
{
    if (env->ExceptionCheck() == JNI_TRUE) {
        env->ExceptionDescribe();
        ADD_FAILURE() << what << " threw";
        std::abort();
    }
}

jclass logClass(JNIEnv* env)
{
    jclass cls = env->FindClass(kLogClass);
    if (cls == nullptr) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "stand-in class " << kLogClass << " is not on the class path";
        std::abort();
    }
    return cls;
}

std::u32string decodeUtf16(const jchar* units, jsize length)
{
    std::u32string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        }
        out.push_back(unit);
    }
    return out;
}

jobject staticLogField(JNIEnv* env, const char* name, const char* signature)
{
    jclass cls = logClass(env);
    jobject value = env->GetStaticObjectField(cls, env->GetStaticFieldID(cls, name, signature));
    env->DeleteLocalRef(cls);
    return value;
}

} // namespace

JavaVM* testJavaVm()
{
    static JavaVM* vm = startVm();
    return vm;
}

int jniWarningCount()
{
    return g_jniWarnings.load();
}

JNIEnv* testJniEnv()
{
    void* env = nullptr;
    if (testJavaVm()->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

std::vector<std::string> drainJavaCalls(JNIEnv* env)
{
    jclass cls = logClass(env);
    jmethodID drain = env->GetStaticMethodID(cls, "drain", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, drain));
    checkNoException(env, "BridgeLog.drain");
    std::vector<std::string> out;
    const jsize n = env->GetArrayLength(calls);
    for (jsize i = 0; i < n; ++i) {
        auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        const char* chars = env->GetStringUTFChars(call, nullptr);
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(call, chars);
        env->DeleteLocalRef(call);
    }
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(cls);
    return out;
}

std::u32string lastSharedText(JNIEnv* env)
{
    auto text = static_cast<jstring>(staticLogField(env, "lastText", "Ljava/lang/String;"));
    std::u32string out;
    if (text != nullptr) {
        const jchar* units = env->GetStringChars(text, nullptr);
        out = decodeUtf16(units, env->GetStringLength(text));
        env->ReleaseStringChars(text, units);
        env->DeleteLocalRef(text);
    }
    return out;
}

jobject lastCallThread(JNIEnv* env)
{
    return staticLogField(env, "lastThread", "Ljava/lang/Thread;");
}

jobject lastSharedTextWeak(JNIEnv* env)
{
    return staticLogField(env, "lastTextWeak", "Ljava/lang/ref/WeakReference;");
}

void collectGarbage(JNIEnv* env)
{
    jclass system = env->FindClass("java/lang/System");
    env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "gc", "()V"));
    checkNoException(env, "System.gc");
    env->DeleteLocalRef(system);
}
