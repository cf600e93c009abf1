# The console program for 32-bit ARM Linux with hardware floating point (Debian armhf: a Raspberry
# Pi 2 or later with a 32-bit system):
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(VELKARIS_CROSS_TRIPLET arm-linux-gnueabihf)
set(VELKARIS_DEBIAN_ARCHITECTURE armhf)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross-linux.cmake)
