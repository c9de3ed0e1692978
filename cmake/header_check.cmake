# Every header compiles on its own: the target `header_check` builds one generated source
# per header that includes nothing else. It only compiles; nothing links or runs it.
set(_check_dir "${CMAKE_BINARY_DIR}/header_check")

function(unpark_header_check target)
  cmake_parse_arguments(_hc "" "" "DIRS;LIBS;INCLUDES" ${ARGN})
  set(_globs)
  foreach(_d IN LISTS _hc_DIRS)
    list(APPEND _globs "${CMAKE_SOURCE_DIR}/${_d}/*.h")
  endforeach()
  file(GLOB_RECURSE _headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" ${_globs})
  list(SORT _headers)
  set(_sources)
  foreach(_h IN LISTS _headers)
    string(MAKE_C_IDENTIFIER "${_h}" _id)
    # Written only when the text changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT "${_check_dir}/${_id}.cpp" CONTENT "#include \"${_h}\"\n")
    list(APPEND _sources "${_check_dir}/${_id}.cpp")
  endforeach()
  add_library(${target} OBJECT ${_sources})
  target_compile_options(${target} PRIVATE ${UNPARK_WARNINGS})
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}" ${_hc_INCLUDES})
  target_link_libraries(${target} PRIVATE ${_hc_LIBS})
endfunction()

# Every library of the build, so a new module's headers see their dependencies.
function(unpark_collect_libraries dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  set(_libs)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type MATCHES "^(STATIC|SHARED|INTERFACE)_LIBRARY$")
      list(APPEND _libs ${_t})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_s IN LISTS _subdirs)
    unpark_collect_libraries("${_s}" _more)
    list(APPEND _libs ${_more})
  endforeach()
  set(${out} ${_libs} PARENT_SCOPE)
endfunction()
unpark_collect_libraries("${CMAKE_SOURCE_DIR}" _all_libraries)

unpark_header_check(header_check DIRS engine data game kit app LIBS ${_all_libraries})
if(UNPARK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  unpark_header_check(header_check_tests DIRS tests INCLUDES "${CMAKE_SOURCE_DIR}/tests"
                      LIBS GTest::gtest GTest::gmock ${_all_libraries})
endif()
if(UNPARK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  unpark_header_check(header_check_bench DIRS bench INCLUDES "${CMAKE_SOURCE_DIR}/bench"
                      LIBS benchmark::benchmark ${_all_libraries})
endif()

# The checks above compile on precompiled standard headers, so they cannot see a forgotten
# standard include; this test asks the preprocessor instead.
if(UNPARK_BUILD_TESTS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME header_standard_includes
           COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/check_header_includes.py"
                   "${CMAKE_BINARY_DIR}/compile_commands.json" "${CMAKE_SOURCE_DIR}")
endif()
