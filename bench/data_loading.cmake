unpark_bench(data_loading data)
