# Finds the JDK whose jni.h the native bridge is built against (and whose
# libjvm the bridge's tests run on). JAVA_HOME wins when it is set; otherwise
# the JDK is the one that owns the javac on the PATH. On Android the NDK's
# sysroot provides jni.h and nothing is searched.
if(ANDROID)
  return()
endif()

if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  find_package(Java QUIET COMPONENTS Development)
  if(Java_JAVAC_EXECUTABLE)
    file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" _slidora_javac)
    cmake_path(GET _slidora_javac PARENT_PATH _slidora_jdk_bin)
    cmake_path(GET _slidora_jdk_bin PARENT_PATH JAVA_HOME)
  endif()
endif()

find_package(JNI COMPONENTS JVM)
if(NOT JNI_FOUND)
  message(FATAL_ERROR "No JDK found for the native bridge: install it with "
                      "scripts/setup.sh or point JAVA_HOME at one.")
endif()
