#include "app/NativeInterface.h"

#include "app/JavaStaticCall.h"
#include "engine/base/Log.h"
#include "engine/jni/JavaException.h"
#include "engine/jni/JavaString.h"

#define SLIDORA_EXPORT __attribute__((visibility("default")))

void NativeInterface::attachIconAd() {}

void NativeInterface::confirmNeedToDisplayAd() {}

void NativeInterface::leaderBoard() {}

bool NativeInterface::getNeedToDisplayAd()
{
    return true;
}

void NativeInterface::showIconAd(int code)
{
    showIconAdJNI(code);
}

void NativeInterface::showAdSplash(int code)
{
    showAdSplashJNI(code);
}

void NativeInterface::showAppliPromotion()
{
    showApplipromotionJNI();
}

void NativeInterface::showAdImobileWall()
{
    showAdImobileWallJNI();
}

void NativeInterface::launchTwitter(const char* text)
{
    launchTwitterJNI(text);
}

namespace {

void callWithInt(const char* name, int value)
{
    JavaStaticCall call;
    if (resolveStaticMethod(call, name, "(I)V")) {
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
    if (text == nullptr) {
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "%s called without a text", name);
        return;
    }
    JavaStaticCall call;
    if (!resolveStaticMethod(call, name, "(Ljava/lang/String;)V")) {
        return;
    }
    jstring jtext = engine::newJavaString(call.env, text);
    if (jtext == nullptr) {
        engine::clearPendingJavaException(call.env); // OutOfMemoryError
        engine::logPrint(engine::LogPriority::Debug, kBridgeLogTag, "Failed to make the text for %s", name);
    } else {
        call.env->CallStaticVoidMethod(call.classRef, call.methodId, jtext);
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
