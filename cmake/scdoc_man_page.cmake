# Turns the scdoc source of a man page into compressed roff (cmake -P, run at build time):
#   -DSCDOC=<scdoc> -DSOURCE=<page>.scd -DOUTPUT=<page>.gz -DVERSION=<project version>
# @VERSION@ in the source becomes the project version. gzip -n leaves the name and time out of
# the gzip header, as Debian wants of a man page.
cmake_minimum_required(VERSION 3.20)
file(READ ${SOURCE} text)
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
string(REGEX REPLACE "\\.gz$" "" roff ${OUTPUT})
file(WRITE ${roff}.scd "${text}")
execute_process(COMMAND ${SCDOC} INPUT_FILE ${roff}.scd OUTPUT_FILE ${roff} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scdoc failed on ${SOURCE}")
endif()
execute_process(COMMAND gzip -9nf ${roff} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
file(REMOVE ${roff}.scd)
