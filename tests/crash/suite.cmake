# The real binary killed with SIGKILL at seeded random moments while it plays and saves;
# every file it leaves must read back. It runs until it has 100 kills (under a minute on
# an idle machine, at most ten), so it starts first.
add_executable(crash_kill_test "${CMAKE_CURRENT_SOURCE_DIR}/crash/kill_test.cpp")
target_compile_options(crash_kill_test PRIVATE ${UNPARK_WARNINGS})
target_link_libraries(crash_kill_test PRIVATE nlohmann_json::nlohmann_json)
add_dependencies(crash_kill_test unpark)
add_test(NAME crash_kill_test COMMAND crash_kill_test $<TARGET_FILE:unpark> --min-kills 100 --max-seconds 600 --seed 1)
set_tests_properties(crash_kill_test PROPERTIES TIMEOUT 700 COST 1000 LABELS crash)
