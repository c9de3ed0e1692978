unpark_bench(anim_tick engine_anim engine_core)
