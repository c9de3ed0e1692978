# Three ways to build faster.
#
# Unity builds: a library's or a test suite's sources are compiled a few at a time as one
# unit, so the headers, the fixtures and the inline code they share are parsed and
# generated once per batch instead of once per file. Sources whose file-local names clash
# with a neighbour's are compiled alone (listed in UNPARK_UNITY_ALONE); a whole target can
# opt out with UNITY_BUILD OFF.
#
# Precompiled headers: the standard library and the heavy third-party headers are parsed
# once per kind of target instead of once per source file. Each kind compiles its header
# once (a small anchor library) and every target of that kind reuses it, which needs the
# same compile options on all of them (UNPARK_WARNINGS, the build type's flags).
# The header checks get the standard library alone, so each of our headers and the
# third-party headers it names are still parsed on their own.
#
# The test programs' own code is optimised less (-Og): they run the libraries' optimised
# code, and their many assertion expansions cost twice as much to compile at -O2.
# The standard headers nearly every header names; the rest each check parses itself.
set(UNPARK_PCH_STD
    <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
    <utility> <vector>)
set(UNPARK_PCH_CODE
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <sstream>
    <string> <string_view> <unordered_map> <utility> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(UNPARK_PCH_TESTS ${UNPARK_PCH_CODE} <filesystem> <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
set(UNPARK_PCH_BENCH ${UNPARK_PCH_CODE} <benchmark/benchmark.h> <nlohmann/json.hpp>)

# Compile options of the test suites, and of the header checks (they only parse, so they
# generate nothing worth optimising); the anchor of their kind gets the same.
set(UNPARK_TEST_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)
set(UNPARK_HEADER_CHECK_OPTIONS -O0 -g0)
set(UNPARK_UNITY_BATCH 16 CACHE STRING "Sources per unity unit of a library")

# Relative to the source folder: sources that define the same file-local names as another
# source of their target (a "redefinition of" error in a unity unit puts a file here).
set(UNPARK_UNITY_ALONE
    engine/render/imgui_pass.cpp game/templates/ui_templates.cpp game/templates/ui_drawings.cpp
    tests/core/log_file_test.cpp tests/data/validation_test.cpp tests/render/screenshot_test.cpp)

# The anchor of one kind: an object library whose only job is to own the compiled header.
function(unpark_pch_anchor name)
  cmake_parse_arguments(_pa "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  set(_anchor "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  file(CONFIGURE OUTPUT "${_anchor}" CONTENT "// Anchors the precompiled header ${name}.\n")
  add_library(${name} OBJECT "${_anchor}")
  target_compile_options(${name} PRIVATE ${UNPARK_WARNINGS} ${_pa_OPTIONS})
  target_link_libraries(${name} PRIVATE ${_pa_LIBS})
  target_precompile_headers(${name} PRIVATE ${_pa_HEADERS})
endfunction()

function(unpark_unity target batch)
  get_target_property(_unity ${target} UNITY_BUILD)
  if(NOT UNPARK_UNITY OR _unity STREQUAL "OFF")
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  # A helper class in an anonymous namespace is normal in a source file; in a unity unit
  # GCC would warn that classes of the other files derive from it or hold it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(_alone IN LISTS UNPARK_UNITY_ALONE)
    set_source_files_properties("${CMAKE_SOURCE_DIR}/${_alone}" TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# Gives every C++ target under `dir` (recursively) the compiled header of its kind, and
# makes the libraries and test suites unity builds.
function(unpark_speed_up dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR _t MATCHES "^unpark_pch")
      continue()
    endif()
    if(_t MATCHES "^header_check")
      set(_kind unpark_pch_std)
      target_compile_options(${_t} PRIVATE ${UNPARK_HEADER_CHECK_OPTIONS})
    elseif(_t MATCHES "^test_")
      set(_kind unpark_pch_tests)
      target_compile_options(${_t} PRIVATE ${UNPARK_TEST_OPTIONS})
      unpark_unity(${_t} 8)
    elseif(dir STREQUAL "${CMAKE_SOURCE_DIR}/tests")
      # The other test programs (corpus replays, the crash test) are tests too; the
      # tests' precompiled header fits them with the test framework's options.
      set(_kind unpark_pch_tests)
      target_compile_options(${_t} PRIVATE ${UNPARK_TEST_OPTIONS} $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
    elseif(_t MATCHES "^bench_")
      set(_kind unpark_pch_bench)
    else()
      set(_kind unpark_pch_code)
      if(_type STREQUAL "STATIC_LIBRARY")
        unpark_unity(${_t} ${UNPARK_UNITY_BATCH})
      endif()
    endif()
    if(UNPARK_PCH)
      target_precompile_headers(${_t} REUSE_FROM ${_kind})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_s IN LISTS _subdirs)
    unpark_speed_up("${_s}")
  endforeach()
endfunction()

if(UNPARK_PCH)
  unpark_pch_anchor(unpark_pch_code HEADERS ${UNPARK_PCH_CODE} LIBS glm::glm)
  unpark_pch_anchor(unpark_pch_std HEADERS ${UNPARK_PCH_STD} OPTIONS ${UNPARK_HEADER_CHECK_OPTIONS})
  if(TARGET GTest::gtest)
    unpark_pch_anchor(unpark_pch_tests HEADERS ${UNPARK_PCH_TESTS} LIBS glm::glm nlohmann_json::nlohmann_json GTest::gtest GTest::gmock
                      OPTIONS ${UNPARK_TEST_OPTIONS})
  endif()
  if(TARGET benchmark::benchmark)
    unpark_pch_anchor(unpark_pch_bench HEADERS ${UNPARK_PCH_BENCH} LIBS glm::glm nlohmann_json::nlohmann_json benchmark::benchmark)
  endif()
endif()
unpark_speed_up("${CMAKE_SOURCE_DIR}")
