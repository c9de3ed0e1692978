# The browser build in headless Chromium (skipped where emscripten, chromium, node or the
# test's npm packages are missing). It builds the site into build-web/ of the source tree,
# the folder `make web` uses, so the WebAssembly libraries and objects are built once.
# The player's real name goes to the local verification service (tools/) through fetch.
add_test(NAME web_end_to_end COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/web/web_e2e.sh" "${CMAKE_SOURCE_DIR}/build-web"
         $<TARGET_FILE:unpark-verify-server> "${CMAKE_SOURCE_DIR}/scripts/make-verify-certs.sh")
set_tests_properties(web_end_to_end PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1500 RUN_SERIAL ON)
