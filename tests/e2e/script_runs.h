#pragma once
// Helpers of the end-to-end tests that run the program as a script does: arguments joined, the
// instants of its JSON documents as Unix seconds, and the value of its test clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "location/civil_time.h"

// `arguments` followed by `more`.
inline std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Unix seconds of "YYYY-MM-DDTHH:MM:SS.mmmZ".
inline double unixSecondsOf(const std::string& utc) {
  std::tm record{};
  double seconds = 0.0;
  EXPECT_EQ(std::sscanf(utc.c_str(), "%d-%d-%dT%d:%d:%lfZ", &record.tm_year, &record.tm_mon, &record.tm_mday,
                        &record.tm_hour, &record.tm_min, &seconds),
            6)
      << utc;
  record.tm_year -= 1900;
  record.tm_mon -= 1;
  return static_cast<double>(momentFromUtcRecord(record)) + seconds;
}

// The value of VELKARIS_TEST_NOW, the program's test clock, for an instant in Unix seconds.
inline std::string testNow(double unixSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", unixSeconds);
  return text;
}
