unpark_bench(long_run)
# The real program, started once for a long run.
target_compile_definitions(bench_long_run PRIVATE UNPARK_BINARY="$<TARGET_FILE:unpark>")
add_dependencies(bench_long_run unpark)
