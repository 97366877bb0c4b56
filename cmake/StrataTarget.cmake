# Common warning and sanitizer settings for every target of the project.
function(strata_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(STRATA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  strata_use_pch(${target} lib)
endfunction()

# Precompiled headers: the standard library, glm and json make up nine tenths of what every
# source file parses, so each build parses them once per kind of target (libraries and
# programs; tests, which add GoogleTest) instead of once per file. Targets reuse the one header
# of their kind; the compiler ignores it where a target's flags differ, so it is only speed.
option(STRATA_PCH "Precompile the common headers" ON)
set(STRATA_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <limits> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)

function(strata_use_pch target kind)
  if(NOT STRATA_PCH OR EMSCRIPTEN)
    return()
  endif()
  set(pch strata_pch_${kind})
  if(target STREQUAL pch)
    return()
  endif()
  # With shared libraries the libraries' header is position independent; the few programs
  # outside the tests are built without one rather than with a second header for them.
  get_target_property(type ${target} TYPE)
  if(kind STREQUAL lib AND type STREQUAL "EXECUTABLE" AND STRATA_LIBRARY_KIND STREQUAL "SHARED")
    return()
  endif()
  if(NOT TARGET ${pch})
    add_library(${pch} STATIC ${CMAKE_SOURCE_DIR}/cmake/PchAnchor.cpp)
    target_link_libraries(${pch} PRIVATE strata_headers)
    set(headers ${STRATA_PCH_HEADERS})
    if(kind STREQUAL test)
      target_link_libraries(${pch} PRIVATE GTest::gtest GTest::gmock)
      target_compile_definitions(${pch} PRIVATE STRATA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_compile_options(${pch} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(STRATA_WERROR)
      target_compile_options(${pch} PRIVATE -Werror)
    endif()
    target_precompile_headers(${pch} PRIVATE ${headers})
    # A precompiled header serves only code built with its own flags: shared libraries are
    # position independent, so their header must be too.
    if(kind STREQUAL lib AND STRATA_LIBRARY_KIND STREQUAL "SHARED")
      set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  # g++ 12 loses the system-header mark of code inlined from a precompiled header, so its
  # known false alarms about std::string copies (array bounds, string overflow) would reach us.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
endfunction()

# The project's libraries are static. The sanitizer presets make them shared: each of their
# twenty test programs would otherwise carry its own instrumented copy of the whole game, and
# the build would take more disk than a CI machine may have.
set(STRATA_LIBRARY_KIND STATIC CACHE STRING "STATIC or SHARED: how the project's libraries are built")
set_property(CACHE STRATA_LIBRARY_KIND PROPERTY STRINGS STATIC SHARED)

# strata_library(name SOURCES... [DEPS ...])
function(strata_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${STRATA_LIBRARY_KIND} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC strata_headers ${ARG_DEPS})
  strata_target_defaults(${name})
endfunction()

# strata_test(name SOURCES... DEPS ...): one GoogleTest executable registered with CTest.
function(strata_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE STRATA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(STRATA_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
  strata_use_pch(${name} test)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "STRATA_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()
