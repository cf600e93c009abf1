#pragma once
// A broken-down time from its calendar fields, for tests (month 1..12, fields used as given).
#include <ctime>

inline std::tm civilRecord(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}
