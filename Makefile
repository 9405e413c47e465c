# The two commands of the README: `make play` and `make test`.
# Both install whatever Debian packages are missing first.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build/release
PLAY_ARGS ?=
# The core `make bench` pins every measurement to (one core, so figures compare).
BENCH_CPU ?= 1

.PHONY: play test deps build game bench asan tsan fuzz clean format screenshots

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and its content: what playing needs, so the first start
# does not wait for the tests (make test builds those).
game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target clawminer

play: game
	$(BUILD)/src/app/clawminer $(PLAY_ARGS)

# PNGs of the guide, a level in play, a mystery-bag panel and the level-end
# panel, from seeded headless runs: $(BUILD)/screenshots/.
screenshots: game
	scripts/make-screenshots $(BUILD)/src/app/clawminer $(BUILD)/screenshots

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

# Debug build with AddressSanitizer + UndefinedBehaviorSanitizer: the whole suite.
asan: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# ThreadSanitizer build of the suites that start threads.
# Only the test programs holding a *Threads* suite are built
# (scripts/tsan-targets), which keeps this build small on a two-core machine.
tsan: deps
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread
	cmake --build build/tsan -j $(JOBS) --target $$(scripts/tsan-targets)
	cd build/tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" ctest --output-on-failure -j $(JOBS) --timeout 600 -R Threads

# libFuzzer targets (tests/fuzz) in build/fuzz, built with clang (installed
# here if missing), each run for FUZZ_SECONDS, FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 4 ] && n=4; echo $$n)
fuzz:
	@scripts/install-deps --fuzz
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCLAWMINER_FUZZ=ON -DCLAWMINER_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	scripts/run-fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCLAWMINER_BENCH=ON -DCLAWMINER_TESTS=OFF
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do echo "== $$b"; taskset -c $(BENCH_CPU) $$b; done
	@echo "== the download: stripped binary + content, zipped (goal 5 MB packed)"; scripts/package-size build/bench

clean:
	rm -rf build
