# The console program for 64-bit ARM Linux (Debian arm64: a Raspberry Pi 3, 4 or 5 with a 64-bit
# system):  cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(VELKARIS_CROSS_TRIPLET aarch64-linux-gnu)
set(VELKARIS_DEBIAN_ARCHITECTURE arm64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
