#pragma once
// The spread of a reference test's errors (of one comparison, or of several added together):
// how many, the largest in size, the RMS and the mean, and one line that prints them
// ("Moon longitude  count  7305  max   0.1180 "  RMS ...).
#include <algorithm>
#include <cmath>
#include <cstdio>

struct ErrorSpread {
  int count = 0;
  double max = 0.0;  // the largest |error|
  double sumSquares = 0.0;
  double sum = 0.0;

  void add(double error) {
    ++count;
    max = std::max(max, std::fabs(error));
    sumSquares += error * error;
    sum += error;
  }
  void add(const ErrorSpread& other) {
    count += other.count;
    max = std::max(max, other.max);
    sumSquares += other.sumSquares;
    sum += other.sum;
  }
  double rms() const { return count ? std::sqrt(sumSquares / count) : 0.0; }
  double mean() const { return count ? sum / count : 0.0; }
  void print(const char* what, const char* unit) const {
    std::printf("%-36s count %5d  max %8.4f %s  RMS %8.4f %s  mean %+8.4f %s\n", what, count, max, unit, rms(), unit,
                mean(), unit);
  }
};
