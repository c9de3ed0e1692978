unpark_test_suite(test_level level game game_boot engine_input)
target_compile_definitions(test_level PRIVATE UNPARK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
