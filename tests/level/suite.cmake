unpark_test_suite(test_level level game game_boot engine_input)
