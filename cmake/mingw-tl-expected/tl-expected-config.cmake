# tl::expected for the MinGW cross build (see mingw-w64-x86_64.cmake). The library is header-only
# and the same for every target, but Debian packages it for the build machine only
# (libexpected-dev, /usr/include/tl). Its headers are offered to the cross compiler through a
# directory of the build tree that holds a link to them and nothing else: the rest of
# /usr/include is the build machine's C library, which must not shadow MinGW's.
set(_tl_expected_headers /usr/include/tl)
if(NOT EXISTS ${_tl_expected_headers}/expected.hpp)
  set(tl-expected_FOUND FALSE)
  set(tl-expected_NOT_FOUND_MESSAGE "${_tl_expected_headers}/expected.hpp not found (Debian libexpected-dev)")
  return()
endif()
set(_tl_expected_include ${CMAKE_BINARY_DIR}/tl-expected-include)
file(MAKE_DIRECTORY ${_tl_expected_include})
file(CREATE_LINK ${_tl_expected_headers} ${_tl_expected_include}/tl SYMBOLIC)
if(NOT TARGET tl::expected)
  add_library(tl::expected INTERFACE IMPORTED)
  set_target_properties(tl::expected PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_tl_expected_include})
endif()
