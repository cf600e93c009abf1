#pragma once
// The rows of a committed comma-separated file (a reference table under data/): each line split
// at commas, a trailing comma giving an empty last field; empty lines and comment lines (those
// starting with '#') left out, and the line of column names too when the file has one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using CsvRow = std::vector<std::string>;

inline CsvRow splitAtCommas(const std::string& line) {
  CsvRow fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

enum class ColumnNames { None, FirstRow };

inline std::vector<CsvRow> csvRows(const std::string& path, ColumnNames names) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  std::vector<CsvRow> rows;
  bool namesToSkip = names == ColumnNames::FirstRow;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (namesToSkip) {
      namesToSkip = false;
      continue;
    }
    rows.push_back(splitAtCommas(line));
  }
  return rows;
}
