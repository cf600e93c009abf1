# nlohmann_json::nlohmann_json for the MinGW cross build (see mingw-w64-x86_64.cmake). The library is
# header-only and the same for every target, but Debian packages it for the build machine only
# (nlohmann-json3-dev, /usr/include/nlohmann). Its headers are offered to the cross compiler through
# a directory of the build tree that holds a link to them and nothing else: the rest of
# /usr/include is the build machine's C library, which must not shadow MinGW's.
set(_nlohmann_json_headers /usr/include/nlohmann)
if(NOT EXISTS ${_nlohmann_json_headers}/json.hpp)
  set(nlohmann_json_FOUND FALSE)
  set(nlohmann_json_NOT_FOUND_MESSAGE "${_nlohmann_json_headers}/json.hpp not found (Debian nlohmann-json3-dev)")
  return()
endif()
set(_nlohmann_json_include ${CMAKE_BINARY_DIR}/nlohmann-json-include)
file(MAKE_DIRECTORY ${_nlohmann_json_include})
file(CREATE_LINK ${_nlohmann_json_headers} ${_nlohmann_json_include}/nlohmann SYMBOLIC)
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_nlohmann_json_include})
endif()
