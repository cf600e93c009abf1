# Cross-compiles the console program for another Linux architecture with Debian's cross compilers
# (crossbuild-essential-<arch>); included by aarch64-linux-gnu.cmake and arm-linux-gnueabihf.cmake,
# which set VELKARIS_CROSS_TRIPLET and VELKARIS_DEBIAN_ARCHITECTURE. The program is linked
# statically (see CMakeLists.txt), so it needs no library of the target machine at run time and
# runs under qemu-user without a sysroot: `make test-arm64` runs the end-to-end tests so.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VELKARIS_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VELKARIS_CROSS_TRIPLET}-g++)

# Libraries and headers come from the cross sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELKARIS_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries (nlohmann-json, tl::expected) from the build machine's Debian packages,
# their headers alone, as for the Windows build.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-nlohmann-json CACHE PATH "nlohmann-json for the cross build")
set(tl-expected_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-tl-expected CACHE PATH "tl::expected for the cross build")

# The architecture field of the Debian package.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELKARIS_DEBIAN_ARCHITECTURE})
