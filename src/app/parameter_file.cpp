/*
 * Keeps a command line in a text file and reads it back. SaveParametersToIniFile writes one
 * argument per line and puts a "true" line after certain flags; readConfig remembers a key until
 * its value line arrives and files that value under it. Values come back as plain text, unchecked,
 * for the caller to apply. keyTakesValue serves both this reader and the option walk.
 */
#include "app/parameter_file.h"

#include <sstream>

#include "platform/platform.h"

namespace {

std::string::size_type lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

// Keys are given without their dashes. A new option with a value has to be added here, in
// processOptions and in readConfig.
bool keyTakesValue(const std::string& key) {
  return key == "coords" || key == "timezone" || key == "start" || key == "ics" || key == "days";
}

std::string GetExecutableDir() {
  const std::string path = platform::executablePath();
  const auto separator = lastSeparator(path);
  if (path.empty() || separator == std::string::npos) return platform::currentDirectory();
  return path.substr(0, separator);
}

std::string GetExecutableNameNoExt() {
  const std::string path = platform::executablePath();
  const auto separator = lastSeparator(path);
  const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  // Only the last extension goes: "a.b.exe" gives "a.b", while a name like ".tool" is kept whole.
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string parameterFilePath(const std::string& executableDirectory) {
  const std::string name = GetExecutableNameNoExt() + ".ini";
  const char* separator = platform::pathSeparator();
  // Without a user configuration directory the path stays beside the executable, writable or not.
  // The subdirectory named below is created on saving, not here.
  if (!platform::directoryWritable(executableDirectory)) {
    if (const auto configuration = platform::userConfigurationDirectory()) {
#if defined(_WIN32)
      return *configuration + separator + "Velkaris" + separator + name;
#else
      return *configuration + separator + "velkaris" + separator + name;
#endif
    }
  }
  return executableDirectory + separator + name;
}

std::optional<std::string> SaveParametersToIniFile(const std::vector<std::string>& arguments, const std::string& path) {
  // Lines end as the system's text files do, as a text editor there expects.
  const std::string end = platform::lineEnd();
  std::string content;
  for (const auto& argument : arguments) {
    content += argument + end;
    // The reader acts on a key when a value line follows; without "true", the next option line
    // would replace the key and the flag would be lost.
    if (argument == "--graphics" || argument == "-g" || argument == "--dst" || argument == "--json") content += "true" + end;
  }
  const auto separator = lastSeparator(path);
  // A bare file name or one directly under the root has no directory to create.
  if (separator != std::string::npos && separator > 0 && !platform::fileExists(path.substr(0, separator))) {
    if (auto failure = platform::createDirectories(path.substr(0, separator))) return failure;
  }
  return platform::replaceFileAtomically(path, content);
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return text;
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

ConfigRead readConfig(const std::string& path, std::ostream& out, std::ostream& err) {
  platform::FileText file = platform::readRegularFile(path, kParameterFileLimitBytes);
  if (!file.text) return {std::nullopt, file.reason};
  Config record;
  std::string pendingKey;
  std::istringstream lines(*file.text);
  for (std::string line; std::getline(lines, line);) {
    // getline splits at the line feed alone, and trim leaves a carriage return in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = trim(line);
    if (line.empty()) continue;
    // A value may itself begin with a dash, as "-33.9 151.2" or a calendar path of "-" does, so a
    // waiting value key claims the line first.
    const bool valueExpected = keyTakesValue(pendingKey);
    if (line[0] == '-' && !valueExpected) {
      pendingKey = line.compare(0, 2, "--") == 0 ? line.substr(2) : line.substr(1);
      continue;
    }
    if (pendingKey == "coords") {
      record.coordsText = line;
    } else if (pendingKey == "timezone") {
      record.zoneText = line;
    } else if (pendingKey == "start") {
      record.startText = line;
      out << "Arg: " << pendingKey << " Value: " << line << std::endl;
    } else if (pendingKey == "dst") {
      record.dstFlag = true;
    } else if (pendingKey == "json") {
      record.jsonFlag = true;
    } else if (pendingKey == "ics") {
      record.calendarText = line;
    } else if (pendingKey == "days") {
      record.daysText = line;
    } else if (pendingKey == "graphics" || pendingKey == "g") {
      record.graphicsFlag = true;
      out << "Arg: " << pendingKey << " Value: " << line << std::endl;
    } else {
      // A value line with no key before it also lands here, shown as a lone "-"; reading goes on.
      err << "Unrecognized argument: " << (pendingKey.size() <= 1 ? "-" : "--") << pendingKey << std::endl;
    }
    pendingKey.clear();
  }
  return {record, {}};
}
