# make run  - install what is missing, build, start the program
# make test - install what is missing, build, run every test
# make bench - build optimised and run the benchmarks
BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)

.PHONY: run test bench setup configure build clean

run: build
	$(BUILD)/extremum

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

setup:
	@scripts/setup.sh

bench: setup
	@[ -f $(BENCH_BUILD)/CMakeCache.txt ] || cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DEXTREMUM_BENCH=ON -DEXTREMUM_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/bench/number_text_bench

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
