# Velkaris: `make run ARGS='...'` builds and runs the program, `make test` builds and runs the
# tests (normal and sanitizer builds), `make test-windows` cross-builds the Windows program and runs
# the end-to-end tests against it under Wine, `make fuzz` runs the fuzz targets for FUZZ_SECONDS
# each and `make sky-loop` opens the sky view window SKY_RUNS times. They install missing Debian
# packages first when run as root.

BUILD      ?= build
ASAN_BUILD ?= build-asan
WIN_BUILD  ?= build-windows
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

BUILD_PACKAGES := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev libx11-dev libfontconfig1-dev fonts-dejavu-core
TEST_PACKAGES  := xvfb x11-apps imagemagick pkg-config libical-dev python3-icalendar
WINDOWS_PACKAGES := g++-mingw-w64-x86-64 wine64 wine
# clang with its runtime libraries, libFuzzer's among them.
FUZZ_PACKAGES := clang libclang-rt-dev

# Wine keeps its Windows directory tree (the prefix) inside the build tree; tests see only the
# program's own messages.
WINE_ENV = WINEPREFIX=$(CURDIR)/$(WIN_BUILD)/wineprefix WINEDEBUG=-all

.PHONY: run test build deps test-deps test-windows windows-deps sky-loop fuzz fuzz-deps clean

run: build
	./$(BUILD)/velkaris $(ARGS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: deps test-deps build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELKARIS_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The console program for Windows (tests and benchmarks are not cross-built), then the end-to-end
# tests of the Linux build run it under Wine. Creating the prefix prints Wine's own notices, so it
# is done before the tests.
test-windows: build windows-deps
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVELKARIS_TESTS=OFF -DVELKARIS_BENCH=OFF
	cmake --build $(WIN_BUILD) -j $(JOBS)
	$(WINE_ENV) wine wineboot --init >/dev/null 2>&1
	cd $(BUILD) && $(WINE_ENV) VELKARIS_E2E_LAUNCHER=wine VELKARIS_E2E_BINARY=$(CURDIR)/$(WIN_BUILD)/velkaris.exe \
	  ctest --output-on-failure -j $(JOBS) -L e2e

# The sky view window opened by SKY_RUNS whole runs with -g in a row on a private Xvfb while every
# processor is kept busy (not part of `make test`, which runs ten of them).
SKY_RUNS ?= 100
sky-loop: deps test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target view_sky_window_test
	sh tests/view/sky_loop.sh $(BUILD) $(SKY_RUNS)

# Each libFuzzer target of tests/fuzz (one per reader of outside input) for FUZZ_SECONDS, built
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer; fails on any finding.
fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARIS_FUZZ=ON \
	  -DVELKARIS_TESTS=OFF -DVELKARIS_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	sh tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

deps:
	@sh tools/install-packages.sh $(BUILD_PACKAGES)

test-deps:
	@sh tools/install-packages.sh $(TEST_PACKAGES)

windows-deps:
	@sh tools/install-packages.sh $(WINDOWS_PACKAGES)

fuzz-deps:
	@sh tools/install-packages.sh $(FUZZ_PACKAGES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN_BUILD) $(FUZZ_BUILD)
