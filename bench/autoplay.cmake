unpark_bench(autoplay unpark_app)
