unpark_bench(tween_tick game_tween kit_tween engine_core)
