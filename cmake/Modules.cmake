# slidora_test(<target> DIR <dir> [DEPS <targets>...])
# A GoogleTest executable of every .cpp below <dir>, its cases registered with CTest.
function(slidora_test target)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE slidora_options ${T_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    TEST_LIST ${target}_TESTS
    DISCOVERY_TIMEOUT 60)
  # The environment is set by a script of our own that runs after the
  # discovered list is read: passed through gtest_discover_tests's PROPERTIES
  # the list would lose its separators and only the first variable would stay.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${env_script}
    "foreach(t IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \""
    "SLIDORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};SLIDORA_BINARY_DIR=${PROJECT_BINARY_DIR};"
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()
