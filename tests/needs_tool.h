#pragma once
// A test that needs a tool the machine may lack (python3 and its modules): skipped on a
// developer's machine, but failed under continuous integration (CI set in the environment), which
// installs every tool, so that a check never vanishes there.
#include <gtest/gtest.h>

#include <cstdlib>

#define VELKARIS_SKIP_WITHOUT_TOOL(message)                                          \
  do {                                                                               \
    if (std::getenv("CI") != nullptr) FAIL() << message << " (CI needs every check)"; \
    GTEST_SKIP() << message;                                                          \
  } while (false)
