# libdeflate (libdeflate-dev) as the target libdeflate::libdeflate. It
# inflates PNG image data whole, in one call, straight into the picture's
# memory. Its static archive is linked where there is one: the game then has
# one shared library fewer to load before its first frame.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED libdeflate)
find_library(LIBDEFLATE_ARCHIVE NAMES libdeflate.a HINTS ${LIBDEFLATE_LIBRARY_DIRS})
if(LIBDEFLATE_ARCHIVE)
  add_library(libdeflate::libdeflate STATIC IMPORTED GLOBAL)
  set_target_properties(libdeflate::libdeflate PROPERTIES IMPORTED_LOCATION ${LIBDEFLATE_ARCHIVE})
else()
  find_library(LIBDEFLATE_SHARED NAMES deflate REQUIRED HINTS ${LIBDEFLATE_LIBRARY_DIRS})
  add_library(libdeflate::libdeflate SHARED IMPORTED GLOBAL)
  set_target_properties(libdeflate::libdeflate PROPERTIES IMPORTED_LOCATION ${LIBDEFLATE_SHARED})
endif()
if(LIBDEFLATE_INCLUDE_DIRS)
  set_target_properties(libdeflate::libdeflate PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${LIBDEFLATE_INCLUDE_DIRS}")
endif()
