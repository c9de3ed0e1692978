unpark_test_suite(test_data data data engine_core)
