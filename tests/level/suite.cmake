unpark_test_suite(test_level level game engine_input)
