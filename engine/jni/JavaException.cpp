/*
 * Looks for a pending Java exception and clears it; a null env counts as none.
 */
#include "engine/jni/JavaException.h"

namespace engine {

bool clearPendingJavaException(JNIEnv* env)
{
    if (env == nullptr || env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

} // namespace engine
