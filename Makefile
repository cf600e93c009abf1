# Velkaris: `make run ARGS='...'` builds and runs the program, `make test` builds and runs the
# tests (normal and sanitizer builds). Both install missing Debian packages first when run as root.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

BUILD_PACKAGES := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev libfontconfig1-dev fonts-dejavu-core
TEST_PACKAGES  := xvfb x11-apps imagemagick

.PHONY: run test build deps test-deps clean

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

deps:
	@sh tools/install-packages.sh $(BUILD_PACKAGES)

test-deps:
	@sh tools/install-packages.sh $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
