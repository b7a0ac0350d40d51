# Compiler settings shared by every target: warnings, ccache, sanitizers.

find_program(VESK_CCACHE ccache)
if(VESK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VESK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VESK_CCACHE})
endif()

add_compile_options(-Wall -Wextra)

# Debug information in the plain build (off for a quicker build where nothing reads it: about a
# quarter of the compile time of each source). The sanitizer build keeps its line tables for the
# reports.
option(VESK_DEBUG_INFO "Debug information in the plain build" ON)
if(NOT VESK_DEBUG_INFO AND NOT VESK_SANITIZE)
  add_compile_options(-g0)
endif()

if(VESK_SANITIZE)
  # One instrumented build for the sanitizer test run and the fuzz targets: every library and
  # program carries AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage (test code
  # leaves the coverage out: vesk_test_code_options). Only the
  # fuzz targets link the fuzzer (tests/fuzz); the other programs link the sanitizers' runtime alone,
  # whose weak defaults answer the coverage calls. The runtime is linked into the programs only, so
  # the shared libraries and plug-ins leave its symbols undefined.
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VESK_SANITIZE needs clang (tools/build.sh --sanitize configures it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -O1 -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
else()
  # Plug-ins and shared libraries export what they declare; nothing is left undefined at link time.
  add_link_options(-Wl,--no-undefined)
endif()
