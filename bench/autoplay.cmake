unpark_bench(autoplay)
# The benchmark runs the real program, as a player's machine would.
target_compile_definitions(bench_autoplay PRIVATE UNPARK_BINARY="$<TARGET_FILE:unpark>")
add_dependencies(bench_autoplay unpark)
