unpark_test_suite(test_app app unpark_app)
