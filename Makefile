# Strata: the two commands of the README, plus benchmarks and friends.
PRESET ?= release
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build play sim test bench balance fuzz clean web web-serve format tidy

all: build

deps:
	@bash scripts/deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Opens the desktop window; a machine without a display gets the headless simulator instead.
play: build
	@bash scripts/play $(BUILD)

sim: build
	@$(BUILD)/apps/strata-sim/strata-sim --memory

# The sanitizer presets' tests run with the environment scripts/sanitizer-env gives them.
test: build
	@bash scripts/sanitizer-env $(PRESET) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/bench $(BUILD)

# The designer's report: robot players through every world, build/balance/report.html.
balance: build
	@/usr/bin/python3 tools/balance/balance.py --sim $(BUILD)/apps/strata-sim/strata-sim --content content --out build/balance

# Every libFuzzer harness of fuzz/ for FUZZ_SECONDS (default 60) each, clang with sanitizers.
fuzz: deps
	@bash scripts/fuzz

# The game for the browser (build/web/site) and the simulated hour for node (build/web/node).
web: deps
	@bash scripts/web-build

# Serves the web build on http://127.0.0.1:8080/ (PORT=... for another port).
web-serve: web
	@bash scripts/web-serve

# Lays out every C++ source by .clang-format (scripts/format --check only looks).
format:
	@bash scripts/format

# clang-tidy over every source of the ci build (scripts/tidy --changed: only what changed since main).
tidy:
	@bash scripts/tidy

clean:
	rm -rf build
