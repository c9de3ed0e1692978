pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
unpark_test_suite(test_net net engine_net engine_core engine_input PkgConfig::CPPHTTPLIB)
