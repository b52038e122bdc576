# make run   - install what is missing, build, start the program
# make test  - install what is missing, build, run every test: the test suite,
#              the same suite under AddressSanitizer and UBSan, the fuzz
#              targets for a minute each, and one run under valgrind memcheck
# make bench - build optimised and run the benchmarks
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
SHELL := /bin/bash
FUZZ_SECONDS ?= 60
SUPP := $(CURDIR)/tests/sanitizers

.PHONY: run test unit-test sanitize-test fuzz-test memcheck bench setup configure build clean

run: build
	$(BUILD)/extremum

test: unit-test sanitize-test fuzz-test memcheck

unit-test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
# the soak (its memory figure means nothing there) and the package are left out.
sanitize-test: setup
	@[ -f $(ASAN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DEXTREMUM_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(SUPP)/lsan.supp \
	ctest --output-on-failure --no-tests=error -j $(JOBS) -LE 'soak|package'

# libFuzzer targets (clang), each for FUZZ_SECONDS from the seed corpus; new
# inputs go to a scratch corpus in the build tree.
fuzz-test: setup
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTREMUM_FUZZ=ON -DEXTREMUM_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_text_to_number fuzz_number_to_text
	@for t in text_to_number number_to_text; do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	    echo "fuzzing $$t for $(FUZZ_SECONDS) s" && \
	    $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t \
	        2>&1 | grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY|Test unit written' ; \
	    test $${PIPESTATUS[0]} -eq 0 || exit 1; \
	done

# One whole run of the real window (messages off) under valgrind memcheck.
# valgrind computes x87 arithmetic at double precision, so the run with the
# determinant message, whose digits show that, is left out.
memcheck: build
	QT_QPA_PLATFORM=offscreen valgrind --error-exitcode=1 --leak-check=full \
	    --errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=30 \
	    $(BUILD)/tests/gui_tests --gtest_filter='Messages/RunTest.*/Off'

bench: setup
	@[ -f $(BENCH_BUILD)/CMakeCache.txt ] || cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DEXTREMUM_BENCH=ON -DEXTREMUM_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/bench/number_text_bench
	$(BENCH_BUILD)/bench/startup_bench --runs 30 --warmup 3
	$(BENCH_BUILD)/bench/startup_bench --runs 30 --warmup 3 --x11

setup:
	@scripts/setup.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
