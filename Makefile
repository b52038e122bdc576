# make run   - install what is missing, build, start the program
# make test  - install what is missing, build, run every test: the test suite,
#              the same suite under AddressSanitizer and UBSan, the fuzz
#              targets for a minute each, and one run under valgrind memcheck
# make bench - build optimised and run the benchmarks
# make pristine-test - as root: set up, build and test a clean copy of the
#              committed tree in a fresh Debian 12 root, as on a new machine
# make translations - refresh translations/*.ts from the sources (lupdate)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
SHELL := /bin/bash
FUZZ_SECONDS ?= 60
SUPP := $(CURDIR)/tests/sanitizers
SOURCE ?= .
SETUP ?= scripts/setup.sh

# Configures build tree $(1) with cmake arguments $(2) (environment $(3)) unless
# it holds a generated build system. A configure that fails leaves
# CMakeCache.txt behind but no Makefile, so the next run configures again.
configure_tree = @[ -f $(1)/Makefile ] || [ -f $(1)/build.ninja ] || \
	$(3) cmake -S $(SOURCE) -B $(1) $(2)

.PHONY: run test unit-test sanitize-test fuzz-test memcheck bench setup clean pristine-test \
	configure configure-asan configure-fuzz configure-bench build translations

run: build
	$(BUILD)/extremum

test: unit-test sanitize-test fuzz-test memcheck

unit-test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: setup
	$(call configure_tree,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

configure-asan: setup
	$(call configure_tree,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DEXTREMUM_SANITIZE=ON)

configure-fuzz: setup
	$(call configure_tree,$(FUZZ_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTREMUM_FUZZ=ON \
	    -DEXTREMUM_TESTS=OFF,CC=clang CXX=clang++)

configure-bench: setup
	$(call configure_tree,$(BENCH_BUILD),-DCMAKE_BUILD_TYPE=Release -DEXTREMUM_BENCH=ON \
	    -DEXTREMUM_TESTS=OFF)

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
# the soak (its memory figure means nothing there), the requests under memory
# limits (the sanitizers' shadow memory exceeds them) and the package are left out.
# __tls_get_addr is not intercepted: this libasan takes a wrong start for the
# thread-local block of a library loaded later (libjpeg, with the JPEG image
# plugin), and LeakSanitizer's tracer then crashes at exit reading it ("Tracer
# caught signal 11", "DTLS ... at 0x4628"), in a fresh Debian 12 root though
# not on every machine. Leaks are still found without it.
# Only when LeakSanitizer's own tracer crashed are the failed tests run once
# more; a real fault fails that second time as well.
sanitize-test: configure-asan
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && \
	export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    LSAN_OPTIONS=suppressions=$(SUPP)/lsan.supp && \
	{ ctest --output-on-failure --no-tests=error -j $(JOBS) -LE 'soak|package|limits' 2>&1 | \
	    tee ctest.log; status=$${PIPESTATUS[0]}; } && \
	if [ $$status -ne 0 ] && grep -q 'LeakSanitizer has encountered a fatal error' ctest.log; then \
	    echo "LeakSanitizer's tracer failed: the failed tests once more"; \
	    ctest --output-on-failure --rerun-failed; \
	else \
	    exit $$status; \
	fi

# libFuzzer targets (clang), each for FUZZ_SECONDS from the seed corpus; new
# inputs go to a scratch corpus in the build tree. The charts' layout runs on
# the offscreen platform, and an input that takes more than 2 s or grows the
# process past the memory bound is a finding (timeout-*, oom-*).
FUZZ_TARGETS := text_to_number number_to_text settings chart
FUZZ_FLAGS_chart := -timeout=2 -rss_limit_mb=1024 -malloc_limit_mb=200
fuzz-test: configure-fuzz
	@for t in $(FUZZ_TARGETS); do \
	    cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_$$t || exit 1; \
	done
	@rm -f $(FUZZ_BUILD)/crash-* $(FUZZ_BUILD)/leak-* $(FUZZ_BUILD)/timeout-* $(FUZZ_BUILD)/oom-*
	@$(foreach t,$(FUZZ_TARGETS),flags_$(t)='$(FUZZ_FLAGS_$(t))';) \
	for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	    echo "fuzzing $$t for $(FUZZ_SECONDS) s" && \
	    log=$(FUZZ_BUILD)/fuzz_$$t.log; status=0; flags=flags_$$t; \
	    QT_QPA_PLATFORM=offscreen $(FUZZ_BUILD)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	        -print_final_stats=1 $${!flags} \
	        -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t \
	        > $$log 2>&1 || status=$$?; \
	    if [ $$status -ne 0 ]; then \
	        echo "fuzz_$$t failed (exit status $$status); the end of its log:"; \
	        tail -n 80 $$log; \
	        for crash in $(FUZZ_BUILD)/crash-* $(FUZZ_BUILD)/leak-* $(FUZZ_BUILD)/timeout-* \
	                $(FUZZ_BUILD)/oom-*; do \
	            [ -f "$$crash" ] && { echo "$$crash as hex:"; od -A d -t x1 -v "$$crash" | head -n 40; }; \
	        done; \
	        exit 1; \
	    fi; \
	    grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' $$log; \
	done

# One whole run of the real window (messages off) under valgrind memcheck.
# valgrind computes x87 arithmetic at double precision, so the run with the
# determinant message, whose digits show that, is left out. Qt's regular
# expressions run without their JIT here: the JIT's compiled code reads a
# string's unused capacity in whole words, which memcheck cannot tell from a
# use of uninitialised memory.
memcheck: build
	QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0 valgrind --error-exitcode=1 --leak-check=full \
	    --errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=30 \
	    $(BUILD)/tests/gui_tests --gtest_filter='Messages/RunTest.*/Off'

bench: configure-bench
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/bench/number_text_bench
	$(BENCH_BUILD)/bench/startup_bench --runs 30 --warmup 3
	$(BENCH_BUILD)/bench/startup_bench --runs 30 --warmup 3 --x11
	$(BENCH_BUILD)/bench/run_bench $(BENCH_BUILD)/extremum $(BENCH_BUILD)/bench/probe_core_line --runs 200 --warmup 10
	$(BENCH_BUILD)/bench/report_bench $(BENCH_BUILD)/extremum --runs 5 --warmup 1
	$(BENCH_BUILD)/bench/method_bench $(BENCH_BUILD)/extremum --runs 5 --warmup 1
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/window_run_bench $(BENCH_BUILD)/extremum
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/paced_run_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/scale_step_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/chart_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/comparison_bench --runs 3 --warmup 1
	$(BENCH_BUILD)/bench/sweep_bench $(BENCH_BUILD)/extremum --runs 3 --warmup 1

setup:
	@$(SETUP)

# Runs lupdate over the sources into translations/*.ts: new texts come in
# unfinished, texts gone from the sources go out (see translations/CMakeLists.txt).
translations: configure
	cmake --build $(BUILD) --target update_translations

# A fresh Debian 12 root (cached under /var/cache), the committed tree in it,
# and the README's commands run there; see the script.
pristine-test:
	scripts/pristine_test.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
