# Stands in for a test that needs Python 3 when none was found: under continuous integration
# (CI=true in the environment) that is a failure; elsewhere the test reports itself skipped.
if("$ENV{CI}" STREQUAL "true")
  message(FATAL_ERROR "python3 is missing, so ${TEST_NAME} cannot run (CI=true)")
endif()
message("python3 is missing: ${TEST_NAME} skipped")
