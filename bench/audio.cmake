unpark_bench(audio engine_audio engine_core)
