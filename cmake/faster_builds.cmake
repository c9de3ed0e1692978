# Two ways to build faster.
#
# Unity builds of the test suites: a suite's sources are compiled a few at a time as one
# unit, so the fixtures, the test framework and the inline code they share are parsed and
# generated once per batch instead of once per file (a third of the time for a suite).
# Test files whose file-local names clash with a neighbour's are compiled alone (listed
# in UNPARK_UNITY_ALONE); a whole suite can opt out with UNITY_BUILD OFF.
#
# Precompiled headers: the standard library and the heavy third-party headers are parsed
# once per kind of target instead of once per source file. Each kind compiles its header
# once (a small anchor library) and every target of that kind reuses it, which needs the
# same compile options on all of them (UNPARK_WARNINGS, the build type's flags).
# The header checks are left out on purpose: they must see each header alone.
set(UNPARK_PCH_CODE
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <sstream>
    <string> <string_view> <unordered_map> <utility> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(UNPARK_PCH_TESTS ${UNPARK_PCH_CODE} <filesystem> <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>)
set(UNPARK_PCH_BENCH ${UNPARK_PCH_CODE} <benchmark/benchmark.h> <nlohmann/json.hpp>)

# The anchor of one kind: an object library whose only job is to own the compiled header.
function(unpark_pch_anchor name)
  cmake_parse_arguments(_pa "" "" "HEADERS;LIBS" ${ARGN})
  set(_anchor "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  file(CONFIGURE OUTPUT "${_anchor}" CONTENT "// Anchors the precompiled header ${name}.\n")
  add_library(${name} OBJECT "${_anchor}")
  target_compile_options(${name} PRIVATE ${UNPARK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${_pa_LIBS})
  target_precompile_headers(${name} PRIVATE ${_pa_HEADERS})
endfunction()

# Relative to tests/: sources that define the same file-local names as another file of
# their suite (a "redefinition of" error in a unity unit puts a file here).
set(UNPARK_UNITY_ALONE core/log_file_test.cpp data/validation_test.cpp render/screenshot_test.cpp)

# Gives every C++ target under `dir` (recursively) the compiled header of its kind, and
# makes the test suites unity builds.
function(unpark_speed_up dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR _t MATCHES "^(unpark_pch|header_check)")
      continue()
    endif()
    if(_t MATCHES "^test_")
      set(_kind unpark_pch_tests)
      get_target_property(_unity ${_t} UNITY_BUILD)
      if(UNPARK_UNITY_TESTS AND NOT _unity STREQUAL "OFF")
        set_target_properties(${_t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # A fixture in an anonymous namespace is normal in a test file; in a unity unit
        # GCC would warn that the test classes derive from it.
        target_compile_options(${_t} PRIVATE -Wno-subobject-linkage)
        foreach(_alone IN LISTS UNPARK_UNITY_ALONE)
          set_source_files_properties("${CMAKE_SOURCE_DIR}/tests/${_alone}" TARGET_DIRECTORY ${_t}
                                      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endforeach()
      endif()
    elseif(_t MATCHES "^bench_")
      set(_kind unpark_pch_bench)
    else()
      set(_kind unpark_pch_code)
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
  if(TARGET GTest::gtest)
    unpark_pch_anchor(unpark_pch_tests HEADERS ${UNPARK_PCH_TESTS} LIBS glm::glm nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
  endif()
  if(TARGET benchmark::benchmark)
    unpark_pch_anchor(unpark_pch_bench HEADERS ${UNPARK_PCH_BENCH} LIBS glm::glm nlohmann_json::nlohmann_json benchmark::benchmark)
  endif()
endif()
unpark_speed_up("${CMAKE_SOURCE_DIR}")
