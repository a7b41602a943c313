# What the browser build links, from Debian's packages, built or copied for
# emscripten (scripts/web.sh fetches and installs them):
#   pugixml        compiled from its source package (apt-get source pugixml),
#                  found at SLIDORA_PUGIXML_SOURCE;
#   stb            stb_image and stb_truetype, headers of libstb-dev copied
#                  into the build tree (the host's include folder is never
#                  searched: it holds headers for the host, not for wasm);
#   jni.h          the JDK's, copied the same way, for the bridge's types (no
#                  Java VM runs in a browser: the bridge records its calls).
set(SLIDORA_PUGIXML_SOURCE "" CACHE PATH "pugixml source folder (holding src/pugixml.cpp)")
if(NOT EXISTS "${SLIDORA_PUGIXML_SOURCE}/src/pugixml.cpp")
  message(FATAL_ERROR "No pugixml source at \"${SLIDORA_PUGIXML_SOURCE}\": scripts/web.sh fetches it "
                      "(apt-get source pugixml) and passes -DSLIDORA_PUGIXML_SOURCE")
endif()
add_library(web_pugixml STATIC ${SLIDORA_PUGIXML_SOURCE}/src/pugixml.cpp)
target_include_directories(web_pugixml SYSTEM PUBLIC ${SLIDORA_PUGIXML_SOURCE}/src)
add_library(pugixml::pugixml ALIAS web_pugixml)

set(web_include ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${web_include})
foreach(header stb_image.h stb_truetype.h)
  if(NOT EXISTS /usr/include/stb/${header})
    message(FATAL_ERROR "/usr/include/stb/${header} not found (scripts/web.sh installs libstb-dev)")
  endif()
  file(COPY /usr/include/stb/${header} DESTINATION ${web_include})
endforeach()
file(GLOB jni_headers /usr/lib/jvm/*/include/jni.h)
list(SORT jni_headers)
list(GET jni_headers -1 jni_header)
if(NOT jni_header)
  message(FATAL_ERROR "No JDK jni.h under /usr/lib/jvm (scripts/web.sh installs openjdk-17-jdk-headless)")
endif()
get_filename_component(jni_dir ${jni_header} DIRECTORY)
file(COPY ${jni_dir}/jni.h ${jni_dir}/linux/jni_md.h DESTINATION ${web_include})

add_library(web_third_party INTERFACE)
target_include_directories(web_third_party SYSTEM INTERFACE ${web_include})

# No threads in the page: the engine's locks are plain std::mutex, which
# emscripten gives without them.
add_library(Threads::Threads INTERFACE IMPORTED)
