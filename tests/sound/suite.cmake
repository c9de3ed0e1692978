unpark_test_suite(test_sound sound game kit_audio engine_input)
