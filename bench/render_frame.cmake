unpark_bench(render_frame unpark_app)
