# Compiler settings shared by every target: warnings, ccache, sanitizers.

find_program(VESK_CCACHE ccache)
if(VESK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VESK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VESK_CCACHE})
endif()

add_compile_options(-Wall -Wextra)

if(VESK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VESK_FUZZ)
  # Coverage for libFuzzer and the sanitizers in every library; the fuzz targets link the fuzzer
  # (tests/fuzz). The sanitizers' runtime is linked into the programs only, so the shared libraries
  # leave its symbols undefined.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VESK_FUZZ needs clang (tools/fuzz.sh configures it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1 -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
else()
  # Plug-ins and shared libraries export what they declare; nothing is left undefined at link time.
  add_link_options(-Wl,--no-undefined)
endif()
