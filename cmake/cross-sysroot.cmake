# The lines every cross toolchain file shares; included by mingw-w64-x86_64.cmake and
# debian-cross-linux.cmake after they set VELKARIS_CROSS_TRIPLET (the compilers' prefix, also the
# name of the sysroot under /usr).

# Libraries and headers come from the cross sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VELKARIS_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries (nlohmann-json, tl::expected) from the build machine's Debian packages
# (nlohmann-json3-dev, libexpected-dev), their headers alone.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-nlohmann-json CACHE PATH "nlohmann-json for the cross build")
set(tl-expected_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-tl-expected CACHE PATH "tl::expected for the cross build")
