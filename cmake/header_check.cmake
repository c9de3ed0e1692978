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

unpark_header_check(header_check
  DIRS engine data game kit app
  LIBS unpark_app game game_templates game_progress game_pool game_tween data
       kit_core kit_tween kit_ads kit_analytics kit_app kit_time kit_localization
       engine_core engine_input engine_physics engine_render engine_ui engine_anim engine_audio
       engine_net engine_android)
if(UNPARK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  unpark_header_check(header_check_tests
    DIRS tests
    INCLUDES "${CMAKE_SOURCE_DIR}/tests"
    LIBS GTest::gtest GTest::gmock unpark_app game game_templates engine_audio engine_net)
endif()
