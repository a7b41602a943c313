/*
 * Sends the ad, promotion and Twitter operations one of two ways: recordedWithoutJava keeps the
 * call when there is no VM, otherwise an exported JNI function makes it. The three hooks and
 * getNeedToDisplayAd have no JNI function, so with a VM they do nothing more. The exported
 * functions do not record, so calling one directly bypasses NativeCallRecord.
 */
#include "app/NativeInterface.h"

#include <string>

#include "app/JavaStaticCall.h"
#include "app/NativeCallRecord.h"
#include "engine/base/Log.h"
#include "engine/jni/JavaException.h"
#include "engine/jni/JavaString.h"
#include "engine/jni/JavaVm.h"

// Keeps the name visible outside the shared library even when the build hides symbols by default.
#define SLIDORA_EXPORT __attribute__((visibility("default")))

namespace {

// Without a Java VM (desktop, headless, tests) a call cannot reach Java: it
// is written as one debug line and kept in the record instead, and true is
// returned. With a VM nothing is written and false is returned.
bool recordedWithoutJava(const std::string& call)
{
    if (engine::getJavaVm() != nullptr) return false;
    engine::logWrite(engine::LogPriority::Debug, kBridgeLogTag, call);
    NativeCallRecord::getInstance()->add(call);
    return true;
}

std::string withCode(const char* name, int code) { return std::string(name) + "(" + std::to_string(code) + ")"; }

std::string withoutArgument(const char* name) { return std::string(name) + "()"; }

} // namespace

void NativeInterface::attachIconAd() { recordedWithoutJava(withoutArgument("attachIconAd")); }

void NativeInterface::confirmNeedToDisplayAd() { recordedWithoutJava(withoutArgument("confirmNeedToDisplayAd")); }

void NativeInterface::leaderBoard() { recordedWithoutJava(withoutArgument("leaderBoard")); }

bool NativeInterface::getNeedToDisplayAd()
{
    // Only noted in the record; the answer does not depend on it.
    recordedWithoutJava(withoutArgument("getNeedToDisplayAd"));
    return true;
}

void NativeInterface::showIconAd(int code)
{
    if (!recordedWithoutJava(withCode("showIconAd", code))) showIconAdJNI(code);
}

void NativeInterface::showAdSplash(int code)
{
    if (!recordedWithoutJava(withCode("showAdSplash", code))) showAdSplashJNI(code);
}

void NativeInterface::showAppliPromotion()
{
    // The recorded name has a capital P, while the Java method is showApplipromotion. JNI names
    // are case-sensitive, so the two spellings cannot be swapped.
    if (!recordedWithoutJava(withoutArgument("showAppliPromotion"))) showApplipromotionJNI();
}

void NativeInterface::showAdImobileWall()
{
    if (!recordedWithoutJava(withoutArgument("showAdImobileWall"))) showAdImobileWallJNI();
}

void NativeInterface::launchTwitter(const char* text)
{
    // Building a std::string from null is undefined, hence the separate branch. The text hi is
    // recorded as launchTwitter("hi"); quotes inside the text are not escaped.
    const std::string call = text ? "launchTwitter(\"" + std::string(text) + "\")" : "launchTwitter(null)";
    if (!recordedWithoutJava(call)) launchTwitterJNI(text);
}

namespace {

void callWithInt(const char* name, int value)
{
    JavaStaticCall call;
    if (resolveStaticMethod(call, name, "(I)V")) {
        // The arguments are variadic and unchecked by the compiler, so the jint must match the
        // "(I)V" used in the lookup.
        call.env->CallStaticVoidMethod(call.classRef, call.methodId, static_cast<jint>(value));
        finishStaticCall(call, name);
    }
}

void callWithoutArgument(const char* name)
{
    JavaStaticCall call;
    if (resolveStaticMethod(call, name, "()V")) {
        call.env->CallStaticVoidMethod(call.classRef, call.methodId);
        finishStaticCall(call, name);
    }
}

} // namespace

extern "C" SLIDORA_EXPORT void launchTwitterJNI(const char* text)
{
    constexpr const char* name = "launchTwitter";
    // Tested before the lookup, so this return has no class reference to free.
    if (text == nullptr) {
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "%s called without a text", name);
        return;
    }
    JavaStaticCall call;
    if (!resolveStaticMethod(call, name, "(Ljava/lang/String;)V")) {
        return;
    }
    jstring jtext = engine::newJavaString(call.env, text);
    // Without a string the Java call is skipped, but control still reaches finishStaticCall, which
    // frees the class reference.
    if (jtext == nullptr) {
        engine::clearPendingJavaException(call.env); // OutOfMemoryError
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "Failed to make the text for %s", name);
    } else {
        call.env->CallStaticVoidMethod(call.classRef, call.methodId, jtext);
        // JNI allows DeleteLocalRef while an exception is pending, so one thrown by the call stays
        // for finishStaticCall to log.
        call.env->DeleteLocalRef(jtext);
    }
    finishStaticCall(call, name);
}

extern "C" SLIDORA_EXPORT void showIconAdJNI(int code)
{
    callWithInt("showIconAd", code);
}

extern "C" SLIDORA_EXPORT void showAdSplashJNI(int code)
{
    callWithInt("showAdSplash", code);
}

extern "C" SLIDORA_EXPORT void showApplipromotionJNI()
{
    callWithoutArgument("showApplipromotion");
}

extern "C" SLIDORA_EXPORT void showAdImobileWallJNI()
{
    callWithoutArgument("showAdImobileWall");
}
