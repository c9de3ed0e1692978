unpark_test_suite(test_app app unpark_app)
add_test(NAME unpark_binary_checks COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/app/binary_checks.sh" $<TARGET_FILE:unpark>)
