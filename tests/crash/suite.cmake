# The real binary killed with SIGKILL at seeded random moments while it plays and saves;
# every file it leaves must read back. About a minute of wall time, so it starts first.
add_executable(crash_kill_test "${CMAKE_CURRENT_SOURCE_DIR}/crash/kill_test.cpp")
target_compile_options(crash_kill_test PRIVATE ${UNPARK_WARNINGS})
target_link_libraries(crash_kill_test PRIVATE nlohmann_json::nlohmann_json)
add_dependencies(crash_kill_test unpark)
add_test(NAME crash_kill_test COMMAND crash_kill_test $<TARGET_FILE:unpark> --seconds 60 --min-kills 100 --seed 1)
set_tests_properties(crash_kill_test PROPERTIES TIMEOUT 180 COST 1000 LABELS crash)
