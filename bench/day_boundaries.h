#pragma once
// The boundaries of a benchmark's table of days: `days` days of 86400 s from `firstMidnight`
// (Unix seconds), days + 1 instants.
#include <cstdint>
#include <vector>

inline std::vector<std::int64_t> dayBoundaries(std::int64_t firstMidnight, std::int64_t days) {
  std::vector<std::int64_t> boundaries;
  for (std::int64_t day = 0; day <= days; ++day) boundaries.push_back(firstMidnight + day * 86400);
  return boundaries;
}
