# Installation and the Debian packages.
#
#   cmake --install <build> --prefix /usr/local
#     bin/velkaris, bin/velkaris-sky and share/velkaris/images/ (when the window is built),
#     share/man/man1/velkaris.1.gz (when scdoc is found), the bash completion and the licence.
#   cpack -G DEB (in the build directory; `make package`)
#     velkaris_<version>_<arch>.deb: the console program, its man page, completion and licence.
#     velkaris-sky_<version>_<arch>.deb: the window program and its pictures.
#
# The window is a package of its own because the console program is linked statically and needs
# no shared library at all, while the window pulls in SFML, X11, OpenGL and fontconfig: a machine
# without a display installs velkaris alone, and `velkaris -g` there says the window is missing.
include(GNUInstallDirs)

# `programs`: everything the install rules copy, without the tests and benchmarks.
add_custom_target(programs)
add_dependencies(programs velkaris)

install(TARGETS velkaris RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)
# The console package's copyright file: the program's licence, then the notices of the data it
# carries (doc/data-notices.txt: GeoNames, CC BY 4.0; the zone boundaries, ODbL).
file(READ ${CMAKE_SOURCE_DIR}/LICENSE velkaris_license_text)
file(READ ${CMAKE_SOURCE_DIR}/doc/data-notices.txt velkaris_data_notices)
file(WRITE ${CMAKE_BINARY_DIR}/copyright "${velkaris_license_text}\n${velkaris_data_notices}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE
             ${CMAKE_SOURCE_DIR}/doc/data-notices.txt)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velkaris COMPONENT console)

if(NOT WIN32)
  install(FILES completions/velkaris.bash RENAME velkaris
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT console)

  # The man page is kept as scdoc source and turned into roff, then compressed, at build time.
  find_program(SCDOC_PROGRAM scdoc)
  if(SCDOC_PROGRAM)
    set(man_page ${CMAKE_BINARY_DIR}/doc/velkaris.1.gz)
    add_custom_command(
      OUTPUT ${man_page}
      COMMAND ${CMAKE_COMMAND} -DSCDOC=${SCDOC_PROGRAM} -DSOURCE=${CMAKE_SOURCE_DIR}/doc/velkaris.1.scd
              -DOUTPUT=${man_page} -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/scdoc_man_page.cmake
      DEPENDS ${CMAKE_SOURCE_DIR}/doc/velkaris.1.scd ${CMAKE_SOURCE_DIR}/cmake/scdoc_man_page.cmake
      COMMENT "Writing the man page velkaris(1)"
      VERBATIM)
    add_custom_target(man_page ALL DEPENDS ${man_page})
    add_dependencies(programs man_page)
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT console)
  else()
    message(STATUS "scdoc not found: the man page velkaris(1) is neither built nor installed")
  endif()
endif()

if(TARGET velkaris-sky)
  add_dependencies(programs velkaris-sky)
  install(TARGETS velkaris-sky RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sky)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/images/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaris/images
          COMPONENT sky FILES_MATCHING PATTERN "*.png")
  install(FILES LICENSE RENAME copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velkaris-sky COMPONENT sky)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(VELKARIS_PACKAGE_MAINTAINER "The Velkaris developers <velkaris@example.org>"
      CACHE STRING "Maintainer field of the Debian packages")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME velkaris)
  set(CPACK_PACKAGE_VENDOR "The Velkaris developers")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELKARIS_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # dpkg-shlibdeps writes the Depends line from the shared libraries each program links; the
  # statically linked console program gets none.
  # (A cross build leaves it out: the build machine's tools cannot read the other architecture's
  # libraries, and the program links none.)
  if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_DEB_COMPONENT_INSTALL ON)

  set(CPACK_DEBIAN_CONSOLE_PACKAGE_NAME velkaris)
  # The program carries its own copy of the time zone database; the system's, when newer, is
  # used instead (so tzdata updates reach it without a new package).
  set(CPACK_DEBIAN_CONSOLE_PACKAGE_RECOMMENDS tzdata)
  set(CPACK_DEBIAN_CONSOLE_DESCRIPTION [[Sun and Moon positions, phases, rise and set times
For one observer and one moment, Velkaris prints the positions of the Sun
and the Moon, the instants of the Moon's principal phases, the Moon's phase
data, and the rise and set times of both, or a table of days with sunrise,
twilights, solar noon, sunset, moonrise and moonset. The window that draws
the Sun and the Moon over the sky is in the package velkaris-sky.]])
  set(CPACK_COMPONENTS_ALL console)

  if(TARGET velkaris-sky)
    list(APPEND CPACK_COMPONENTS_ALL sky)
    set(CPACK_DEBIAN_CONSOLE_PACKAGE_SUGGESTS velkaris-sky)
    set(CPACK_DEBIAN_SKY_PACKAGE_NAME velkaris-sky)
    set(CPACK_DEBIAN_SKY_PACKAGE_DEPENDS "velkaris (= ${PROJECT_VERSION})")
    # The label font is found through fontconfig; without one the window cannot open.
    set(CPACK_DEBIAN_SKY_PACKAGE_RECOMMENDS fonts-dejavu-core)
    set(CPACK_DEBIAN_SKY_DESCRIPTION [[Sky view window of Velkaris
Draws the Sun and the Moon at their azimuth and altitude over a day or
night sky, the Moon's picture following its age. The console program
opens it with its option -g. It needs a graphical display.]])
  endif()
  include(CPack)
endif()
