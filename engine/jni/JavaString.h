#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16 as Java strings hold it. Characters outside the basic plane
// become surrogate pairs; every ill-formed sequence (stray continuation byte,
// overlong form, encoded surrogate, truncated tail) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// A new local reference to a Java string holding the UTF-8 text. JNI's own
// NewStringUTF expects "modified" UTF-8 and mangles (or, with checks on,
// aborts on) characters outside the basic plane, so the text is converted
// here. Null when the VM cannot allocate the string.
jstring newJavaString(JNIEnv* env, std::string_view utf8);

} // namespace engine
