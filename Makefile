# Velkaris: `make run ARGS='...'` builds the programs and runs the console program (without ARGS,
# the README's sample run), `make test` builds everything and runs the tests (normal and sanitizer
# builds), `make install PREFIX=...` installs, `make package` builds the Debian packages,
# `make test-package` installs them and tries them as a new user would (root only), and
# `make test-windows` cross-builds the Windows program and runs the end-to-end tests against it
# under Wine, `make package ARCH=arm64` (or armhf) cross-builds the console program's Debian package
# for ARM Linux (a Raspberry Pi), `make test-arm64` (or test-armhf) runs the end-to-end tests
# against that program under qemu-user, `make fuzz` runs the fuzz targets for FUZZ_SECONDS each and `make sky-loop` opens the
# sky view window SKY_RUNS times. They install missing Debian packages first when run as root.
# WINDOW=no leaves out the window program (velkaris-sky) and its packages.

BUILD      ?= build
ASAN_BUILD ?= build-asan
WIN_BUILD  ?= build-windows
FUZZ_BUILD ?= build-fuzz
# ARCH=arm64 or armhf: `make package` cross-builds for that Debian architecture in build-$(ARCH).
ARCH       ?=
VERSION    := $(word 3,$(shell grep -m1 '^project' CMakeLists.txt))
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
WINDOW     ?= yes
ARGS       ?= --coords "29.3 47.9" --timezone asia/kuwait --start "01-05-2024 21:30:00"

# tzdata, zic (libc-bin) and python3 make the program's own copy of the time zone database.
RUN_PACKAGES     := cmake make g++ nlohmann-json3-dev libexpected-dev tzdata python3
WINDOW_PACKAGES  := $(if $(filter no,$(WINDOW)),,libsfml-dev libx11-dev libfontconfig1-dev fonts-dejavu-core)
TEST_BUILD_PACKAGES := libgtest-dev libgmock-dev libbenchmark-dev
TEST_PACKAGES    := xvfb x11-apps imagemagick tzdata pkg-config libical-dev python3-icalendar python3-jsonschema \
                    chromium libxml2-utils w3c-sgml-lib unicode-cldr-core swetest swe-basic-data swe-standard-data
PACKAGE_PACKAGES := scdoc dpkg-dev file
PACKAGE_TEST_PACKAGES := man-db bash-completion
WINDOWS_PACKAGES := g++-mingw-w64-x86-64 wine64 wine
CROSS_PACKAGES   := crossbuild-essential-$(ARCH) qemu-user-static
# clang with its runtime libraries, libFuzzer's among them.
FUZZ_PACKAGES := clang libclang-rt-dev

# The window packages are wanted, not needed: without them the console program builds alone.
WINDOW_ELSE = $(if $(WINDOW_PACKAGES),--else "make $(or $(firstword $(MAKECMDGOALS)),run) WINDOW=no (the console program alone, without the window program of -g)" $(WINDOW_PACKAGES))
SKY_CONFIG   = -DCMAKE_DISABLE_FIND_PACKAGE_SFML=$(if $(filter no,$(WINDOW)),ON,OFF)
# A build directory that `make run` configures first builds no tests; `make test` adds them.
FIRST_CONFIG = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVELKARIS_TESTS=OFF -DVELKARIS_BENCH=OFF)

# Wine keeps its Windows directory tree (the prefix) inside the build tree; tests see only the
# program's own messages.
WINE_ENV = WINEPREFIX=$(CURDIR)/$(WIN_BUILD)/wineprefix WINEDEBUG=-all

# The cross builds for ARM Linux: the compilers' triplet and the qemu-user emulator of each.
CROSS_BUILD         = build-$(ARCH)
CROSS_TRIPLET_arm64 := aarch64-linux-gnu
CROSS_TRIPLET_armhf := arm-linux-gnueabihf
QEMU_arm64          := qemu-aarch64-static
QEMU_armhf          := qemu-arm-static

.PHONY: run program build install package test test-package test-windows test-arm64 test-armhf cross-program principal-phases \
        sky-loop fuzz run-deps deps test-deps package-deps package-test-deps windows-deps cross-deps fuzz-deps clean

run: program
	./$(BUILD)/velkaris $(ARGS)

# The console program and, when SFML is there, the window program and its pictures.
program: run-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(SKY_CONFIG) $(FIRST_CONFIG)
	cmake --build $(BUILD) -j $(JOBS) --target velkaris

# Everything: the programs, the tests and the benchmarks.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(SKY_CONFIG) -DVELKARIS_TESTS=ON -DVELKARIS_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The programs, the pictures, the man page (when scdoc is installed), the completion and the licence.
install: program
	cmake --build $(BUILD) -j $(JOBS) --target programs
	cmake --install $(BUILD) --prefix $(PREFIX)

# velkaris_<version>_<arch>.deb and velkaris-sky_<version>_<arch>.deb in $(BUILD); with ARCH=arm64
# or armhf, velkaris_<version>_$(ARCH).deb (the console program alone) in build-$(ARCH).
ifeq ($(ARCH),)
package: package-deps program
	cmake --build $(BUILD) -j $(JOBS) --target programs
	cd $(BUILD) && cpack -G DEB
else
package: package-deps cross-program
	cd $(CROSS_BUILD) && cpack -G DEB
endif

# The console program (and the zone reader's check) for ARCH with Debian's cross compilers; no
# tests or benchmarks are cross-built, and no window program.
cross-program: cross-deps
	cmake -S . -B $(CROSS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/$(CROSS_TRIPLET_$(ARCH)).cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVELKARIS_TESTS=OFF -DVELKARIS_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SFML=ON
	cmake --build $(CROSS_BUILD) -j $(JOBS) --target programs zone_reference_check

# The sanitizer build runs every test but those whose outcome cannot depend on it: the checks that
# run no built code and read only committed files (a generated table against its data and
# generator, the layers of src/, the completion against the help text, the JSON fields against
# the guide); the release build runs them.
ASAN_SKIPPED_TESTS := _up_to_date$$|_is_current$$|^source_layers|^completion_test$$|^zone_table_matches_database$$|^json_fields_documented$$

# The sanitizer build compiles no end-to-end tests of its own: the release build's run its program.
# (The browser's reading of the chart runs once, on the release program.) Its debugging information
# is line tables only (-g1): the sanitizers' reports still name the function, file and line of each
# frame, and the build compiles a quarter faster than with -g.
test: deps test-deps build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVELKARIS_SANITIZE=ON \
	  -DVELKARIS_E2E_TESTS=OFF $(SKY_CONFIG)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '$(ASAN_SKIPPED_TESTS)'
	cd $(BUILD) && VELKARIS_E2E_BINARY=$(CURDIR)/$(ASAN_BUILD)/velkaris ctest --output-on-failure -j $(JOBS) \
	  -L e2e -E chart_in_browser_test

# Builds the packages, installs them, tries them as a throw-away user and removes them (root only).
test-package: package-test-deps
	bash tests/package/package_test.sh $(BUILD)

# The console program for Windows (tests and benchmarks are not cross-built), then the end-to-end
# tests of the Linux build run it under Wine. Creating the prefix prints Wine's own notices, so it
# is done before the tests.
test-windows: build windows-deps
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DVELKARIS_TESTS=OFF -DVELKARIS_BENCH=OFF
	cmake --build $(WIN_BUILD) -j $(JOBS)
	$(WINE_ENV) wine wineboot --init >/dev/null 2>&1
	$(WINE_ENV) wine $(WIN_BUILD)/zone_reference_check.exe data/reference_zone_states.csv | tail -n 2
	cd $(BUILD) && $(WINE_ENV) VELKARIS_E2E_LAUNCHER=wine VELKARIS_E2E_BINARY=$(CURDIR)/$(WIN_BUILD)/velkaris.exe \
	  ctest --output-on-failure -j $(JOBS) -L e2e

# The console package for arm64 or armhf (see cross-program), its zone reader checked, the package
# unpacked and its program compared with the build machine's, and the end-to-end tests of the
# Linux build run against it under qemu-user (no binfmt registration: the
# emulator starts the static program itself).
test-arm64 test-armhf: test-%: build
	$(MAKE) package ARCH=$*
	$(QEMU_$*) build-$*/zone_reference_check data/reference_zone_states.csv | tail -n 2
	sh tests/package/cross_package_check.sh build-$*/velkaris_$(VERSION)_$*.deb $* $(QEMU_$*) $(BUILD)/velkaris
	cd $(BUILD) && VELKARIS_E2E_LAUNCHER=$(QEMU_$*) VELKARIS_E2E_BINARY=$(CURDIR)/build-$*/velkaris \
	  ctest --output-on-failure -j $(JOBS) -L e2e

# The table of principal phases (src/ephemeris/generated/principal_phases.*) written anew from the
# almanac's theories: after a change to them or to the phase search (a test says when).
principal-phases: build
	cmake --build $(BUILD) -j $(JOBS) --target generate_principal_phases
	$(BUILD)/generate_principal_phases src/ephemeris/generated

# The sky view window opened by SKY_RUNS whole runs with -g in a row on a private Xvfb while every
# processor is kept busy (not part of `make test`, which runs ten of them).
SKY_RUNS ?= 100
sky-loop: deps test-deps build
	cmake --build $(BUILD) -j $(JOBS) --target view_sky_window_test
	sh tests/view/sky_loop.sh $(BUILD) $(SKY_RUNS)

# Each libFuzzer target of tests/fuzz (one per reader of outside input) for FUZZ_SECONDS, built
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer; fails on any finding.
fuzz: deps fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKARIS_FUZZ=ON \
	  -DVELKARIS_TESTS=OFF -DVELKARIS_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	sh tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

run-deps:
	@sh tools/install-packages.sh $(RUN_PACKAGES) $(WINDOW_ELSE)

deps:
	@sh tools/install-packages.sh $(RUN_PACKAGES) $(TEST_BUILD_PACKAGES) $(WINDOW_ELSE)

test-deps:
	@sh tools/install-packages.sh $(TEST_PACKAGES)

package-deps:
	@sh tools/install-packages.sh $(PACKAGE_PACKAGES)

package-test-deps:
	@sh tools/install-packages.sh $(PACKAGE_TEST_PACKAGES)

windows-deps:
	@sh tools/install-packages.sh $(WINDOWS_PACKAGES)

cross-deps:
	@test -n "$(CROSS_TRIPLET_$(ARCH))" || { echo "ARCH must be arm64 or armhf"; exit 1; }
	@sh tools/install-packages.sh $(CROSS_PACKAGES)

fuzz-deps:
	@sh tools/install-packages.sh $(FUZZ_PACKAGES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN_BUILD) $(FUZZ_BUILD) build-arm64 build-armhf
