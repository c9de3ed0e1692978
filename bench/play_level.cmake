unpark_bench(play_level unpark_app)
