# The commands: `make play`, `make test`, `make dev`, `make package`, `make bench`.
# They share one build tree (an optimised build with debug information), so everything
# is compiled once; each installs the packages it needs first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Warnings in our own code fail the build (the same setting for every command, so
# switching commands never recompiles).
WERROR ?= ON
ARGS ?=

# A new tree is generated for Ninja (faster scheduling and no-op builds); a tree made
# before keeps its generator, since CMake cannot switch an existing tree.
GENERATOR ?= $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-G Ninja)

CONFIGURE = cmake $(GENERATOR) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNPARK_WERROR=$(WERROR)

.PHONY: play dev test deps configure build game package check-package bench clean web web-serve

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

# The browser build: a static site in $(WEB_DIR) (index.html, unpark.js, .wasm, .data).
WEB_DIR ?= build-web
WEB_PORT ?= 8080
web:
	@bash scripts/install-deps.sh --web
	JOBS=$(JOBS) bash scripts/build-web.sh $(WEB_DIR)

# Serves the browser build on this machine only and prints its address.
web-serve: web
	@echo "Unpark in the browser: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_DIR)

# libFuzzer targets (clang), in a build of their own; each runs FUZZ_SECONDS, growing its
# corpus in $(FUZZ_DIR)/corpus/<target> from the committed seeds in tests/fuzz/corpus/,
# with inputs up to 1 MB and a dictionary of JSON tokens (tests/fuzz/json.dict).
.PHONY: fuzz
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := save_decode level_loader player_prefs sdk_config
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
fuzz:
	@bash scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNPARK_FUZZ=ON \
	  -DUNPARK_PCH=OFF -DUNPARK_BUILD_BENCH=OFF -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/crashes; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ./$(FUZZ_DIR)/tests/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -max_len=1048576 -dict=tests/fuzz/json.dict \
	    -artifact_prefix=$(FUZZ_DIR)/crashes/$$t- $(FUZZ_DIR)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (GCC), in a build
# of its own. Known reports of third-party code are suppressed by name in tests/sanitize/.
.PHONY: check-sanitize
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# Mesa's software driver leaks a few bytes when EGL unloads it at exit, where no suppression
# can name its frames; kept loaded for the whole run, its memory stays reachable.
MESA_DRIVER := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so))
check-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUNPARK_BUILD_BENCH=OFF \
	  -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && \
	  LD_PRELOAD="$(MESA_DRIVER)" \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:verify_asan_link_order=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/tests/sanitize/ubsan.supp \
	  ctest --output-on-failure -j $(JOBS)
