unpark_test_suite(test_kit kit kit_realname verify_server kit_startup kit_gm engine_render kit_native kit_notifications kit_ads kit_analytics kit_app kit_time kit_core
                  engine_core engine_input engine_ui engine_android)
target_compile_definitions(test_kit PRIVATE UNPARK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
