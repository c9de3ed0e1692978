unpark_bench(shop unpark_app)
