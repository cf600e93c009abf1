# Cross-compiles the console program for another Linux architecture with Debian's cross compilers
# (crossbuild-essential-<arch>); included by aarch64-linux-gnu.cmake and arm-linux-gnueabihf.cmake,
# which set VELKARIS_CROSS_TRIPLET and VELKARIS_DEBIAN_ARCHITECTURE. The program is linked
# statically (see CMakeLists.txt), so it needs no library of the target machine at run time and
# runs under qemu-user without a sysroot: `make test-arm64` runs the end-to-end tests so.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VELKARIS_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELKARIS_CROSS_TRIPLET}-g++)

include(${CMAKE_CURRENT_LIST_DIR}/cross-sysroot.cmake)

# The architecture field of the Debian package.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELKARIS_DEBIAN_ARCHITECTURE})
