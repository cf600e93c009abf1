#pragma once
// Parts of a run's standard output that the end-to-end tests compare.
#include <string>

// The reports: from the first ruled line to the closing line of the rise/set report.
inline std::string reportsOf(const std::string& out) {
  const auto start = out.find("----------------------------------------\nDisplaying Astronomical");
  const std::string last = "---------------------------------------- ---- ---- ----------------------------------------\n";
  const auto end = out.find(last);
  if (start == std::string::npos || end == std::string::npos) return "no reports in:\n" + out;
  return out.substr(start, end + last.size() - start);
}

// The first line after the first one that begins with `head`, or an empty text.
inline std::string lineStartingWith(const std::string& out, const std::string& head) {
  const auto at = out.find("\n" + head);
  if (at == std::string::npos) return "";
  return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}
