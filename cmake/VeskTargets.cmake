# Helpers that make the targets of the suite from directories of sources.
#
# vesk_add_library(NAME [DIRS dir...] [INCLUDE_ROOT dir] [LINKS target...] [PRIVATE_LINKS target...])
#   A shared library from every .cpp in the given source directories (default: the current one;
#   not recursive; none yet gives an interface target). INCLUDE_ROOT (default: the parent of the current directory) is on the public
#   include path, so headers are included as "base/Cp936.h" for platform layers and
#   "foundation/DList.h" for core subsystems.
# vesk_add_tests(NAME [DIRS dir...] LINKS target... [DATA dir])
#   One GoogleTest executable from every *.cpp under the given test directories (recursive);
#   tests run with DATA (default: the first test directory) as working directory, VESK_ROOT set to
#   the shipped data folder, and the macros VESK_SOURCE_DIR and VESK_TEST_DATA_DIR defined.

function(vesk_add_library name)
  cmake_parse_arguments(A "" "INCLUDE_ROOT" "DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  if(NOT A_INCLUDE_ROOT)
    get_filename_component(A_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/.. ABSOLUTE)
  endif()
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${s})
  endforeach()
  if(NOT srcs)
    # No code yet: an interface target, so that users can already name it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${A_INCLUDE_ROOT})
    if(A_LINKS)
      target_link_libraries(${name} INTERFACE ${A_LINKS})
    endif()
    return()
  endif()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${A_INCLUDE_ROOT})
  # The module's own name: dialogs opened under a resource override find this module's templates.
  target_compile_definitions(${name} PRIVATE VESK_MODULE_NAME="${name}")
  if(A_LINKS)
    target_link_libraries(${name} PUBLIC ${A_LINKS})
  endif()
  if(A_PRIVATE_LINKS)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_LINKS})
  endif()
endfunction()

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
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Where the tests find the source tree and their own data folder, whatever the working directory.
  target_compile_definitions(${name} PRIVATE
    VESK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VESK_TEST_DATA_DIR="${A_DATA}")
  target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${A_DATA}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "VESK_ROOT=${CMAKE_SOURCE_DIR}/data")
endfunction()
