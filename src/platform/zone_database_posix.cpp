// POSIX implementation of the time zone database functions: finding, listing and reading the
// system's zoneinfo files and the machine's zone. Nothing here parses a zone file (ZoneRules in
// src/location does); the lookups only list directories and check a file's four-byte "TZif" magic.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "platform/platform.h"

namespace platform {

namespace {

std::string databaseDirectory() {
  const char* directory = std::getenv("TZDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/usr/share/zoneinfo";
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(const std::string& a, const char* b) {
  const std::size_t length = std::strlen(b);
  if (a.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// The components of a relative zone name, or nothing when the name could leave the database or
// names one of its non-zone entries: an empty name or component (which also covers an absolute
// name and a doubled or trailing '/'), "." or "..", a NUL byte, and a first component "posix",
// "right", "localtime" or "posixrules" in any case.
std::optional<std::vector<std::string>> zoneNameComponents(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  std::vector<std::string> components;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    std::string component = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (component.empty() || component == "." || component == "..") return std::nullopt;
    components.push_back(std::move(component));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const char* reserved : {"posix", "right", "localtime", "posixrules"}) {
    if (equalIgnoringCase(components.front(), reserved)) return std::nullopt;
  }
  return components;
}

// The first bytes (at most `count`, read at once) of a regular file (after links); nothing for
// anything else or an empty file. O_NONBLOCK keeps a FIFO in the directory from stopping the
// reader; fstat then rejects it.
std::optional<std::string> fileHead(const std::string& path, std::size_t count) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return std::nullopt;
  struct stat info;
  std::string head(count, '\0');
  ssize_t length = -1;
  if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode)) length = ::read(file, head.data(), count);
  ::close(file);
  if (length <= 0) return std::nullopt;
  head.resize(static_cast<std::size_t>(length));
  return head;
}

// A regular file (after links) whose first four bytes are the TZif magic of a compiled zone.
bool isZoneFile(const std::string& path) { return fileHead(path, 4) == "TZif"; }

// The entry of a directory that matches a name: the exact name when the directory holds it, else
// the case-insensitive match that comes first byte by byte (the database has no two names that
// differ only in case, so this choice only keeps the result independent of the listing order).
std::optional<std::string> findEntry(const std::string& directory, const std::string& name) {
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(listing)) {
    if (name == entry->d_name) {
      found = name;
      break;
    }
    if (equalIgnoringCase(name, entry->d_name) && (!found || *found > entry->d_name)) found = entry->d_name;
  }
  ::closedir(listing);
  return found;
}

// The database's usual spelling of a name: each word capitalised ("asia/kuwait" is spelled
// "Asia/Kuwait", "america/argentina/buenos_aires" "America/Argentina/Buenos_Aires"), which holds
// for nearly every zone; the other letters as given.
std::string capitalisedWords(const std::string& name) {
  std::string spelled = name;
  for (std::size_t i = 0; i < spelled.size(); ++i) {
    const bool wordStart = i == 0 || spelled[i - 1] == '/' || spelled[i - 1] == '_' || spelled[i - 1] == '-';
    if (wordStart && spelled[i] >= 'a' && spelled[i] <= 'z') spelled[i] = static_cast<char>(spelled[i] - 'a' + 'A');
  }
  return spelled;
}

}  // namespace

// The usual spelling is tried first with one open (a name that differs from a database name only
// in case names that zone alone, as the database has no two such names); the directories are
// searched without regard to case, one component at a time, only when it is not a zone file.
std::optional<std::string> findDatabaseZone(const std::string& name) {
  const auto components = zoneNameComponents(name);
  if (!components) return std::nullopt;
  if (const std::string usual = capitalisedWords(name); isZoneFile(databaseDirectory() + "/" + usual)) return usual;
  std::string path = databaseDirectory();
  std::string spelled;
  for (const std::string& component : *components) {
    const auto entry = findEntry(path, component);
    if (!entry) return std::nullopt;
    path += "/" + *entry;
    spelled += (spelled.empty() ? "" : "/") + *entry;
  }
  if (!isZoneFile(path)) return std::nullopt;
  return spelled;
}

namespace {

// The size limits of the database's index files, read whole: far above the real ones (tzdata.zi
// about 110 KB, zone.tab about 20 KB), so that a file that is not the database's stops the reading
// at once instead of filling the memory.
constexpr std::size_t kCompiledSourceLimitBytes = 4 << 20;
constexpr std::size_t kZoneTableLimitBytes = 1 << 20;

// The Zone and Link names of a tzdata.zi: "Z <name> <offset> ..." opens a zone; "L <target> <name>"
// makes a link.
void addCompiledSourceNames(const std::string& text, std::vector<std::string>& names) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind, first, second;
    fields >> kind >> first >> second;
    if (kind == "Z" && !first.empty()) names.push_back(first);
    if (kind == "L" && !second.empty()) names.push_back(second);
  }
}

// The zone column of a zone.tab: "<country code>\t<coordinates>\t<name>[\t<comment>]"; '#' starts
// a comment line.
void addZoneTableNames(const std::string& text, std::vector<std::string>& names) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, coordinates, name;
    if (std::getline(fields, code, '\t') && std::getline(fields, coordinates, '\t') &&
        std::getline(fields, name, '\t') && !name.empty()) {
      names.push_back(name);
    }
  }
}

}  // namespace

// Both index files are read as regular files of bounded size, opened without waiting (a FIFO in
// their place is refused at once); a tzdata.zi that cannot be read so counts as missing.
std::vector<std::string> listDatabaseZones() {
  const std::string directory = databaseDirectory();
  std::vector<std::string> names;
  if (const FileText source = readRegularFile(directory + "/tzdata.zi", kCompiledSourceLimitBytes); source.text) {
    addCompiledSourceNames(*source.text, names);
  } else if (const FileText table = readRegularFile(directory + "/zone.tab", kZoneTableLimitBytes); table.text) {
    addZoneTableNames(*table.text, names);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string zoneDatabaseDirectory() { return databaseDirectory(); }

std::optional<ZoneState> zoneStateAt(std::int64_t unixSeconds) {
  const std::time_t moment = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (::localtime_r(&moment, &local) == nullptr) return std::nullopt;
  return ZoneState{static_cast<int>(local.tm_gmtoff), local.tm_isdst > 0,
                   local.tm_zone != nullptr ? std::string(local.tm_zone) : std::string()};
}

namespace {

// Far above the largest zone file of the database (about 4 KB): a file that is not
// a zone's is refused at once instead of filling the memory.
constexpr std::size_t kZoneFileLimitBytes = 1 << 20;

}  // namespace

// The first line of tzdata.zi, read as at most its first 256 bytes of a regular file opened
// without waiting.
std::optional<std::string> databaseVersion() {
  const auto read = fileHead(databaseDirectory() + "/tzdata.zi", 256);
  if (!read) return std::nullopt;
  const std::string& head = *read;
  const std::string prefix = "# version ";
  if (head.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::size_t end = head.find_first_of(" \t\r\n", prefix.size());
  if (end == std::string::npos || end == prefix.size()) return std::nullopt;
  return head.substr(prefix.size(), end - prefix.size());
}

std::optional<std::string> readDatabaseZoneFile(const std::string& canonicalName) {
  if (!zoneNameComponents(canonicalName)) return std::nullopt;
  return readRegularFile(databaseDirectory() + "/" + canonicalName, kZoneFileLimitBytes).text;
}

namespace {

// The zone named by a TZ value, or by a path to a zone file below a "zoneinfo" directory.
std::optional<std::string> zoneOfPath(std::string text) {
  if (!text.empty() && text.front() == ':') text.erase(0, 1);
  const std::string directory = databaseDirectory() + "/";
  if (text.compare(0, directory.size(), directory) == 0) {
    text.erase(0, directory.size());
  } else if (const std::size_t at = text.rfind("/zoneinfo/"); at != std::string::npos) {
    text.erase(0, at + std::strlen("/zoneinfo/"));
  }
  if (text.empty() || text.front() == '/') return std::nullopt;
  return findDatabaseZone(text);
}

}  // namespace

std::optional<std::string> machineZoneName() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    return *tz != '\0' ? zoneOfPath(tz) : std::nullopt;
  }
  std::string target(4096, '\0');
  const ssize_t length = ::readlink("/etc/localtime", target.data(), target.size() - 1);
  if (length > 0) {
    target.resize(static_cast<std::size_t>(length));
    if (target.find("zoneinfo/") != std::string::npos) return zoneOfPath(target);
  }
  const FileText file = readRegularFile("/etc/timezone", 4096);
  if (!file.text) return std::nullopt;
  return zoneOfPath(file.text->substr(0, file.text->find_first_of("\r\n")));
}

// A TZ value that is a rule text rather than a zone name or path: it does not start with ':' and
// is not the name of a zone file of the database.
std::optional<std::string> machineZoneRuleText() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr || *tz == '\0' || *tz == ':' || zoneOfPath(tz)) return std::nullopt;
  return std::string(tz);
}

// TZ naming a file by its path (":/etc/localtime", "/usr/share/zoneinfo/Europe/Oslo"), else
// /etc/localtime when TZ is not set.
std::optional<std::string> machineZoneFile() {
  std::string path = "/etc/localtime";
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    path = *tz == ':' ? tz + 1 : tz;
    if (path.empty() || path.front() != '/') return std::nullopt;
  }
  return readRegularFile(path, kZoneFileLimitBytes).text;
}

std::optional<std::string> machineZoneKey() { return std::nullopt; }

}  // namespace platform
