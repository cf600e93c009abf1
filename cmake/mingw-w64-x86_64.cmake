# Cross-compiles the Windows x86-64 program with Debian's MinGW-w64 compilers:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix-threads variant is used: the win32 variant of GCC 12 leaves out std::thread, std::mutex
# and std::call_once, which portable C++20 code may use. Linking statically (see CMakeLists.txt)
# puts its winpthreads runtime inside the .exe, so no DLL has to travel with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELKARIS_CROSS_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELKARIS_CROSS_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELKARIS_CROSS_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELKARIS_CROSS_TRIPLET}-windres)

include(${CMAKE_CURRENT_LIST_DIR}/cross-sysroot.cmake)
