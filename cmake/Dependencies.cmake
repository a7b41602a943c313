# Every dependency comes from a Debian package (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# stb_image decodes the pictures (libstb-dev: headers and the built library).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
include(${CMAKE_CURRENT_LIST_DIR}/Libdeflate.cmake)
find_package(pugixml REQUIRED)
# stb and pugixml are linked from their static archives where the -dev
# packages ship them: two shared libraries fewer to map and relocate before
# the game's first frame.
find_library(STB_ARCHIVE NAMES libstb.a HINTS ${STB_LIBRARY_DIRS})
if(STB_ARCHIVE)
  set_property(TARGET PkgConfig::STB PROPERTY INTERFACE_LINK_LIBRARIES ${STB_ARCHIVE} m)
endif()
if(TARGET pugixml::static)
  set_property(TARGET pugixml::pugixml PROPERTY INTERFACE_LINK_LIBRARIES pugixml::static)
endif()
find_package(Threads REQUIRED)
if(SLIDORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SLIDORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
