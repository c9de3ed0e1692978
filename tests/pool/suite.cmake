unpark_test_suite(test_pool pool game_pool engine_input)
