# The real window under Xvfb, played with xdotool.
add_test(NAME window_end_to_end COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_e2e.sh" $<TARGET_FILE:unpark>)
set_tests_properties(window_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
add_test(NAME tutorial_window_end_to_end COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/e2e/tutorial_gm_e2e.sh" $<TARGET_FILE:unpark>)
set_tests_properties(tutorial_window_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
add_test(NAME realname_window_end_to_end
         COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/e2e/realname_window_e2e.sh" $<TARGET_FILE:unpark>
                 $<TARGET_FILE:unpark-verify-server> "${CMAKE_SOURCE_DIR}/scripts/make-verify-certs.sh")
set_tests_properties(realname_window_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
# The sign-in, settings and present pages in the real window over three faked calendar days.
add_test(NAME meta_pages_end_to_end COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/e2e/meta_pages_e2e.sh" $<TARGET_FILE:unpark>)
set_tests_properties(meta_pages_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
