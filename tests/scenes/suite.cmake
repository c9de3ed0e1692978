unpark_test_suite(test_scenes scenes game kit_startup engine_input)
