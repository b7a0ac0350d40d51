# Helpers that make the targets of the suite from directories of sources.
#
# vesk_add_library(NAME [DIRS dir...] [INCLUDE_ROOT dir] [LINKS target...] [PRIVATE_LINKS target...])
#   A shared library from every .cpp in the given source directories (default: the current one;
#   not recursive; none yet gives an interface target). Without INCLUDE_ROOT the library gets an
#   include root of its own that holds only its directories (see vesk_include_root), so headers
#   are included as "base/Cp936.h" and a layer sees another's headers only by linking it.
#   INCLUDE_ROOT dir puts dir itself on the public include path instead.
# vesk_add_layer(NAME DIRS dir... [SOURCE_DIRS dir...] [LINKS target...])
#   An object library of one layer of a larger library (the subsystems of EnergyModel), with its
#   own include root as above; the shipped library links the layers' objects together. SOURCE_DIRS
#   are sub-folders of a listed directory whose sources join the layer; they get no link of their
#   own in the include root, so their headers are included through the parent ("rules/util/X.h").
# vesk_add_tests(NAME [DIRS dir...] LINKS target... [DATA dir])
#   One GoogleTest executable from every *.cpp under the given test directories (recursive);
#   tests run with DATA (default: the first test directory) as working directory, VESK_ROOT set to
#   the shipped data folder, and the macros VESK_SOURCE_DIR and VESK_TEST_DATA_DIR defined. ctest
#   knows each case (label "unit") and the whole program, shuffled (label "whole").

# Makes ${CMAKE_BINARY_DIR}/include/NAME, a folder that holds one symbolic link per source directory
# (named after the directory, pointing at it), and returns its path in OUT. With that folder as a
# target's include root, "foundation/DList.h" resolves and "settings/X.h" does not unless a linked
# target brings the settings root: the layering is checked by the compiler.
function(vesk_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  foreach(d IN LISTS ARGN)
    get_filename_component(src ${CMAKE_CURRENT_SOURCE_DIR}/${d} ABSOLUTE)
    get_filename_component(leaf ${src} NAME)
    if(NOT EXISTS ${root}/${leaf})
      file(CREATE_LINK ${src} ${root}/${leaf} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(vesk_collect_sources out)
  set(srcs)
  foreach(d IN LISTS ARGN)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A library of `kind` (SHARED or OBJECT) from `srcs`, or an interface target when there are no
# sources yet (so that users can already name it), with `root` as its public include root and
# `links` as its public links. `module` names the module (dialogs opened under a resource override
# find this module's templates). The C++ sources are compiled a few at a time (vesk_unity_sources).
function(vesk_make_target name kind module root srcs links)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    if(links)
      target_link_libraries(${name} INTERFACE ${links})
    endif()
    return()
  endif()
  vesk_unity_sources(${name} srcs)
  add_library(${name} ${kind} ${srcs})
  target_include_directories(${name} PUBLIC ${root})
  target_compile_definitions(${name} PRIVATE VESK_MODULE_NAME="${module}")
  if(links)
    target_link_libraries(${name} PUBLIC ${links})
  endif()
endfunction()

function(vesk_add_library name)
  cmake_parse_arguments(A "" "INCLUDE_ROOT" "DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  if(NOT A_INCLUDE_ROOT)
    vesk_include_root(${name} A_INCLUDE_ROOT ${A_DIRS})
  endif()
  vesk_collect_sources(srcs ${A_DIRS})
  vesk_make_target(${name} SHARED ${name} "${A_INCLUDE_ROOT}" "${srcs}" "${A_LINKS}")
  if(srcs AND A_PRIVATE_LINKS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LINKS})
  endif()
endfunction()

function(vesk_add_layer name)
  cmake_parse_arguments(A "" "MODULE" "DIRS;SOURCE_DIRS;LINKS" ${ARGN})
  vesk_include_root(${name} root ${A_DIRS})
  vesk_collect_sources(srcs ${A_DIRS} ${A_SOURCE_DIRS})
  vesk_make_target(${name} OBJECT "${A_MODULE}" "${root}" "${srcs}" "${A_LINKS}")
endfunction()

# vesk_test_definitions(TARGET NAME="path" ...)
#   Paths a test program needs (the source tree, a plug-in's file, a helper program): NAME becomes a
#   macro of the program's sources that gives the path as a `const char*` at run time, read from the
#   file test-paths/TARGET/NAME of the build folder (written at generation; generator expressions
#   such as $<TARGET_FILE:x> allowed). No path is on the compiler's command line, so a clone in
#   another folder compiles the same commands and the compiler cache serves it.
function(vesk_test_definitions target)
  foreach(def IN LISTS ARGN)
    if(NOT def MATCHES "^([A-Za-z_][A-Za-z_0-9]*)=\"(.*)\"$")
      message(FATAL_ERROR "vesk_test_definitions(${target}): expected NAME=\"path\", got ${def}")
    endif()
    set(key ${CMAKE_MATCH_1})
    set(value "${CMAKE_MATCH_2}")
    # A name given twice keeps its first path; a different second one is a mistake.
    get_target_property(given ${target} VESK_TEST_PATH_${key})
    if(given)
      if(NOT given STREQUAL value)
        message(FATAL_ERROR "vesk_test_definitions(${target}): ${key} given as ${given} and as ${value}")
      endif()
      continue()
    endif()
    set_target_properties(${target} PROPERTIES VESK_TEST_PATH_${key} "${value}")
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-paths/${target}/${key} CONTENT "${value}")
    target_compile_definitions(${target} PRIVATE "${key}=VeskTestPath(\"${key}\")")
  endforeach()
  get_target_property(done ${target} VESK_TEST_PATHS_INCLUDED)
  if(NOT done)
    target_compile_options(${target} PRIVATE "SHELL:-include support/TestPaths.h")
    set_target_properties(${target} PROPERTIES VESK_TEST_PATHS_INCLUDED ON)
  endif()
endfunction()

# vesk_test_code_options(TARGET)
#   The compile options of test code (test programs and their shared helpers). Test code is compiled
#   for a quick build more than for speed; it still runs fast enough, since the work is done in the
#   libraries. With the sanitizers even clang's lightest optimisation triples the compile time of test
#   code (its assertion macros make large functions), so the sanitizer build compiles it unoptimised;
#   its libraries keep theirs. Test code keeps both sanitizers but not libFuzzer's coverage: the fuzz
#   targets link the libraries alone, and the coverage of code no fuzzer runs only costs compile time.
function(vesk_test_code_options target)
  if(VESK_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=fuzzer-no-link)
  else()
    target_compile_options(${target} PRIVATE -Og)
  endif()
endfunction()

# vesk_add_test_support(NAME SOURCES src... [LINKS target...])
#   Helpers shared by several test programs, compiled once as an object library: a program that
#   links NAME gets its objects (all of them, so that the checks the helpers install before main
#   are never dropped as a static library's unreferenced members would be) and its LINKS. The
#   helpers see the tests' include root (tests/), PlatformBase and GoogleTest.
function(vesk_add_test_support name)
  cmake_parse_arguments(A "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${A_LINKS} PlatformBase GTest::gtest)
  vesk_test_code_options(${name})
endfunction()

# Test sources of one folder compiled as one unit. No two sources of a test folder define the same
# file-local name (tools/unity-clashes.py finds one that comes back), so its units can be larger
# than a library's: the GoogleTest and platform headers every test source includes are read fewer
# times.
set(VESK_TEST_UNITY_SIZE 16 CACHE STRING "Test sources of one folder compiled as one unit")

# Test sources per shard of a test program (see vesk_add_tests).
set(VESK_TEST_SOURCES_PER_SHARD 64 CACHE STRING "Test sources per ctest shard of a large test program")

function(vesk_add_tests name)
  cmake_parse_arguments(A "" "DATA" "DIRS;LINKS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  if(NOT A_DATA)
    list(GET A_DIRS 0 first)
    get_filename_component(A_DATA ${CMAKE_CURRENT_SOURCE_DIR}/${first} ABSOLUTE)
  endif()
  # Every test program fails a test that asks a layer's context with no provider installed, or
  # that leaves the process changed (working directory, environment, locale, installation root),
  # and runs in a home, configuration and temporary folder of its own (PrivateWorld.cpp), so that
  # no test reads or writes the running user's settings, whether ctest or a developer starts it.
  # These checks are compiled once (VeskTestSupport, tests/support) and their objects linked into
  # every program.
  # The cost below counts the test sources, not the units they are compiled in.
  list(LENGTH srcs cost)
  vesk_unity_sources(${name} srcs SIZE ${VESK_TEST_UNITY_SIZE})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Where the tests find the source tree and their own data folder, whatever the working directory.
  vesk_test_definitions(${name} VESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VESK_TEST_DATA_DIR="${A_DATA}")
  target_link_libraries(${name} PRIVATE VeskTestSupport ${A_LINKS} PlatformBase GTest::gtest GTest::gmock
    GTest::gtest_main)
  vesk_test_code_options(${name})
  # The whole program in one process with its tests in random order (label "whole"), which
  # tools/test.sh runs, the programs in parallel; and each test case as a ctest test of its own
  # (label "unit"), which tools/test.sh --per-case runs to bisect a failure.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${A_DATA}
    DISCOVERY_MODE PRE_TEST
    # Listing the cases of a sanitizer build on a busy machine can take longer than the default 5 s.
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "VESK_ROOT=${CMAKE_SOURCE_DIR}/data" LABELS unit)
  # A fresh build folder has no timings of earlier runs: ctest starts the programs with the most
  # test sources first, so that the longest does not start last.
  # A program of many test sources runs as several shards (GoogleTest's own sharding: each test in
  # exactly one shard, shuffled within it), so that on several cores it does not finish long after
  # the others.
  math(EXPR shards "${cost} / ${VESK_TEST_SOURCES_PER_SHARD}")
  if(shards LESS 2)
    add_test(NAME ${name}.Whole COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${A_DATA})
    set_tests_properties(${name}.Whole PROPERTIES ENVIRONMENT "VESK_ROOT=${CMAKE_SOURCE_DIR}/data"
      LABELS whole COST ${cost})
  else()
    math(EXPR last "${shards} - 1")
    math(EXPR shard_cost "${cost} / ${shards}")
    foreach(i RANGE ${last})
      math(EXPR n "${i} + 1")
      set(test ${name}.Shard${n}of${shards})
      add_test(NAME ${test} COMMAND ${name} --gtest_shuffle WORKING_DIRECTORY ${A_DATA})
      set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "VESK_ROOT=${CMAKE_SOURCE_DIR}/data;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
        LABELS whole COST ${shard_cost})
    endforeach()
  endif()
endfunction()
