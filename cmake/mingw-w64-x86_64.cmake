# Cross-compiles the Windows x86-64 program with Debian's MinGW-w64 compilers:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix-threads variant is used: the win32 variant of GCC 12 leaves out std::thread, std::mutex
# and std::call_once, which portable C++20 code may use. Linking statically (see CMakeLists.txt)
# puts its winpthreads runtime inside the .exe, so no DLL has to travel with it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELKARIS_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELKARIS_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELKARIS_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELKARIS_MINGW_PREFIX}-windres)

# Libraries and headers come from the cross sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELKARIS_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# nlohmann-json (header-only) from the build machine's Debian package, its headers alone.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-nlohmann-json CACHE PATH "nlohmann-json for the cross build")
# tl::expected (header-only) likewise.
set(tl-expected_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-tl-expected CACHE PATH "tl::expected for the cross build")
