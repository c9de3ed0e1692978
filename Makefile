# The commands: `make play`, `make test`, `make dev`, `make package`, `make bench`.
# They share one build tree (an optimised build with debug information), so everything
# is compiled once; each installs the packages it needs first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Warnings in our own code fail the build (the same setting for every command, so
# switching commands never recompiles).
WERROR ?= ON
ARGS ?=

CONFIGURE = cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNPARK_WERROR=$(WERROR)

.PHONY: play dev test deps configure build game package check-package bench clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@$(CONFIGURE) > /dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

game: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target unpark

# The player's program.
play: game
	./$(BUILD_DIR)/app/unpark $(ARGS)

# The same program with the development switches on (debug panel, plain save copy).
dev: game
	./$(BUILD_DIR)/app/unpark --gm $(ARGS)

# The .deb (build/unpark_<version>_<arch>.deb).
package: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target package

# The .deb's files alone run the game: unpacked into a temporary root, run from there.
check-package: package
	bash scripts/check-package.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory check-package

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

clean:
	rm -rf $(BUILD_DIR)
