# What the runner reads from its user, the command line and the scripts, as
# plain C++ (the fuzz preset builds it alone).
add_library(slidora_runner_input STATIC
  ${CMAKE_CURRENT_LIST_DIR}/RunnerOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Script.cpp)
target_include_directories(slidora_runner_input PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(slidora_runner_input PUBLIC slidora_options engine_base)
if(SLIDORA_FUZZ OR EMSCRIPTEN)
  return()
endif()

# The desktop runner `slidora`: a thin host (options, platform loop, script
# player). The demo application lives in a library of its own, linked after
# the game, so that the game's entry hook wins whenever the game provides one.
add_library(slidora_runner_core STATIC ${CMAKE_CURRENT_LIST_DIR}/LaunchCheck.cpp ${CMAKE_CURRENT_LIST_DIR}/ScriptPlayer.cpp)
target_include_directories(slidora_runner_core PUBLIC ${PROJECT_SOURCE_DIR})
# The launch checks read the stage files as the game's rules name them.
target_link_libraries(slidora_runner_core PUBLIC slidora_options slidora_runner_input engine puzzle_rules)

file(GLOB demo_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/demo/*.cpp)
add_library(slidora_demo STATIC ${demo_sources})
target_include_directories(slidora_demo PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(slidora_demo PUBLIC slidora_options engine)

# OFF builds a runner of the engine demo alone (for engine work while the
# game does not link).
option(SLIDORA_RUNNER_WITH_GAME "Host the game in the runner" ON)
set(runner_game "")
if(SLIDORA_RUNNER_WITH_GAME)
  set(runner_game slidora_app)
endif()

add_executable(slidora ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
target_compile_definitions(slidora PRIVATE SLIDORA_DEFAULT_ASSETS="${PROJECT_BINARY_DIR}/assets")
target_link_libraries(slidora PRIVATE slidora_options slidora_runner_core ${runner_game} slidora_demo engine)
# The C++ runtime inside the program: with stb and pugixml static too, the
# launch loads the same shared libraries as a bare SDL program. Not under the sanitizers, which bring
# their own view of the runtime.
if(NOT SLIDORA_SANITIZE AND NOT SLIDORA_FUZZ)
  target_link_options(slidora PRIVATE -static-libstdc++ -static-libgcc)
endif()
set_target_properties(slidora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/runner)
