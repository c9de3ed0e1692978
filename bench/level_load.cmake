unpark_bench(level_load game game_boot engine_input)
target_include_directories(bench_level_load PRIVATE "${CMAKE_SOURCE_DIR}/tests")
