# Quick start: `make run` and `make test` (both install missing Debian packages first).
BUILD      ?= build
ASAN_BUILD ?= build-asan
UISAN_BUILD ?= build-ui-sanitize
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup configure build run test bench core-asan ui-sanitize clean

all: build

setup:
	@bash scripts/setup

# CMAKE_ARGS given to a build folder that is configured already are applied
# to it too (CMake keeps them in the folder's cache for later builds).
CONFIGURED := $(wildcard $(BUILD)/CMakeCache.txt)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: setup $(BUILD)/CMakeCache.txt
	$(if $(and $(CONFIGURED),$(strip $(CMAKE_ARGS))),cmake -S . -B $(BUILD) $(CMAKE_ARGS))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone (no tests, no benchmarks).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target yomiuchi
	./$(BUILD)/src/app/yomiuchi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@rm -f $(BUILD)/bench-figures.txt
	@# The save benchmark runs last, so the figures end with the save against the crash-safe reference.
	@for b in $$(ls $(BUILD)/bench/bench_* | grep -v '/bench_records_bench$$') $(BUILD)/bench/bench_records_bench; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; YOMI_FIGURES=$(abspath $(BUILD))/bench-figures.txt QT_QPA_PLATFORM=offscreen $$b --benchmark_min_time=0.2 || exit 1; done
	@echo "== Figures (value, reference, ratio, goal)"; cat $(BUILD)/bench-figures.txt 2>/dev/null || echo "(none)"

# The core tests again under AddressSanitizer and UBSan (no Qt needed).
core-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DYOMI_CORE_ONLY=ON -DYOMI_SANITIZE=ON -DYOMI_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Window tests under AddressSanitizer and UBSan (a finding ends the test): the
# main window on damaged record files and the pointer walk over the detail
# window. Only these tests and what they link are built.
UISAN_TESTS = tst_frmMain_damaged tst_FormD
ui-sanitize: setup
	cmake -S . -B $(UISAN_BUILD) -DYOMI_SANITIZE=ON -DYOMI_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(UISAN_BUILD) -j $(JOBS) --target $(UISAN_TESTS)
	for t in $(UISAN_TESTS); do QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 ./$(UISAN_BUILD)/tests/$$t || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(UISAN_BUILD)
