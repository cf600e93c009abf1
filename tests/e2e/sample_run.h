#pragma once
// The README's sample run as the end-to-end tests give it (tests/golden/kuwait.txt is its whole
// output), the parameter file it leaves, and a test the runs' texts share.
#include <string>
#include <vector>

inline const std::vector<std::string> kKuwait = {"--coords", "29.3 47.9", "--timezone", "asia/kuwait",
                                                 "--start", "01-05-2024 21:30:00"};
inline const std::string kKuwaitFile = "--coords\n29.3 47.9\n--timezone\nasia/kuwait\n--start\n01-05-2024 21:30:00\n";

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
