unpark_bench(save_file game_level kit_core engine_core)
