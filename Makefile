# The two commands: `make play` and `make test`. Each installs what it needs first.
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build release clean bench

deps:
	@bash scripts/install-deps.sh

release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DUNPARK_BUILD_TESTS=OFF -DUNPARK_BUILD_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target unpark

play: release
	./$(RELEASE_DIR)/app/unpark $(ARGS)

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
