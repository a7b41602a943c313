# The fuzz preset: the libraries that hold the file parsers, built alone
# (no SDL, no game), and one libFuzzer target for each parser (fuzz/).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): configure with the fuzz preset")
endif()
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
include(${PROJECT_SOURCE_DIR}/cmake/Libdeflate.cmake)
find_package(Threads REQUIRED)
enable_testing()

add_subdirectory(engine)          # engine_base, engine_image, engine_text, engine_storage
add_subdirectory(puzzle)          # puzzle_rules
add_subdirectory(tools/stagetool) # stagetool_core
add_subdirectory(runner)          # slidora_runner_input
add_subdirectory(fuzz)
