# Fuzz targets: one entry point per stored or authored format. `make fuzz` builds them
# with clang's libFuzzer (UNPARK_FUZZ=ON, a build of its own); every other build makes a
# replay program of each and runs the committed corpus under fuzz/corpus/<target>/ as a test.
option(UNPARK_FUZZ "Build the libFuzzer targets (clang only; set by make fuzz)" OFF)
set(_fuzz_targets
    "save_decode|game_progress kit_core"
    "level_loader|data"
    "player_prefs|engine_core"
    "sdk_config|kit_native")
foreach(_entry IN LISTS _fuzz_targets)
  string(REPLACE "|" ";" _parts "${_entry}")
  list(POP_FRONT _parts _name)
  string(REPLACE " " ";" _libs "${_parts}")
  if(UNPARK_FUZZ)
    add_executable(fuzz_${_name} "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${_name}_fuzz.cpp")
    target_link_options(fuzz_${_name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(fuzz_${_name} "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${_name}_fuzz.cpp"
                                 "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_main.cpp")
    add_test(NAME fuzz_corpus_${_name} COMMAND fuzz_${_name} "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${_name}")
  endif()
  target_compile_options(fuzz_${_name} PRIVATE ${UNPARK_WARNINGS})
  target_include_directories(fuzz_${_name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(fuzz_${_name} PRIVATE ${_libs})
endforeach()
