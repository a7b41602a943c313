# Every target of ours links this: warnings on, and the sanitizers when asked.
add_library(slidora_options INTERFACE)
target_compile_options(slidora_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2)
if(SLIDORA_FUZZ)
  # Coverage for libFuzzer in every library; the targets add the fuzzer's main.
  target_compile_options(slidora_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(slidora_options INTERFACE -fsanitize=address,undefined)
elseif(SLIDORA_SANITIZE)
  target_compile_options(slidora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(slidora_options INTERFACE -fsanitize=address,undefined)
endif()
