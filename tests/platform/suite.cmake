# What ties the program to one platform stays in engine/platform (GL calls in engine/render too).
add_test(NAME platform_seams COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-platform-seams.sh" "${CMAKE_SOURCE_DIR}")
# engine/ configures and builds with nothing above it, in a tree of its own kept in the build tree.
add_test(NAME engine_builds_alone
         COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check-engine-alone.sh" "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/engine_alone" 4)
