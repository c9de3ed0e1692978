find_package(EXPAT REQUIRED)
unpark_test_suite(test_tools tools level_solver EXPAT::EXPAT)
# The shipped levels: every file good and every board solvable.
add_test(NAME shipped_levels_check COMMAND unpark-levels check "${UNPARK_ASSETS_DIR}")
# The shipped curve: every pedestrian crossed, no steep fall past the first levels, one new
# obstacle kind at a time; a broken rule names its level.
add_test(NAME shipped_levels_curve COMMAND unpark-levels stats --check "${UNPARK_ASSETS_DIR}")
