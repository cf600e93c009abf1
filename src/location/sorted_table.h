#pragma once
// A constant table of entries sorted by their text key, looked up by binary search. The tables
// are arrays generated at build time: nothing is built when the program starts.
#include <algorithm>
#include <span>
#include <string_view>

template <typename Entry>  // Entry has a `const char* key`; the entries are sorted by key, bytewise
class SortedTable {
 public:
  constexpr explicit SortedTable(std::span<const Entry> entries) : entries_(entries) {}

  // The entry whose key is exactly `key`, or nullptr.
  const Entry* find(std::string_view key) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, std::string_view k) { return std::string_view(entry.key) < k; });
    return at != entries_.end() && std::string_view(at->key) == key ? &*at : nullptr;
  }

  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::span<const Entry> entries_;
};
