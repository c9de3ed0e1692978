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

# Gives every C++ target under `dir` (recursively) the compiled header of its kind.
function(unpark_use_pch dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR _t MATCHES "^(unpark_pch|header_check)")
      continue()
    endif()
    if(_t MATCHES "^test_")
      target_precompile_headers(${_t} REUSE_FROM unpark_pch_tests)
    elseif(_t MATCHES "^bench_")
      target_precompile_headers(${_t} REUSE_FROM unpark_pch_bench)
    else()
      target_precompile_headers(${_t} REUSE_FROM unpark_pch_code)
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_s IN LISTS _subdirs)
    unpark_use_pch("${_s}")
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
  unpark_use_pch("${CMAKE_SOURCE_DIR}")
endif()
