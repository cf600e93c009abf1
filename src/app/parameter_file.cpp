#include "app/parameter_file.h"

#include <sstream>

#include "app/options.h"
#include "platform/platform.h"

namespace {

std::string::size_type lastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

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
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string parameterFilePath(const std::string& executableDirectory) {
  const std::string name = GetExecutableNameNoExt() + ".ini";
  const char* separator = platform::pathSeparator();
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

std::string parameterFileText(const std::vector<std::string>& arguments) {
  // Lines end as the system's text files do, as a text editor there expects.
  const std::string end = platform::lineEnd();
  std::string content;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    content += arguments[i] + end;
    const OptionRow* row = findArgument(arguments[i]);
    if (row == nullptr) continue;
    if (row->takesValue && i + 1 < arguments.size()) {
      content += arguments[++i] + end;
    } else if (!row->takesValue && row->saved) {
      content += "true" + end;
    }
  }
  return content;
}

Result<> saveCommandLine(const std::vector<std::string>& arguments, const std::string& path) {
  const std::string content = parameterFileText(arguments);
  // Reading the few bytes back costs far less than a synced replacement.
  const platform::FileText current = platform::readRegularFile(path, kParameterFileLimitBytes);
  if (current.text == content) return {};
  std::optional<std::string> failure;
  const auto separator = lastSeparator(path);
  if (separator != std::string::npos && separator > 0 && !platform::fileExists(path.substr(0, separator))) {
    failure = platform::createDirectories(path.substr(0, separator));
  }
  if (!failure) failure = platform::replaceFileAtomically(path, content);
  if (failure) return fail({"Could not save the command line to " + path + ": " + *failure});
  return {};
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return text;
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

namespace {

// The key of a key line ("--coords", "-g"): the line without its leading "--" or "-".
std::string keyOf(const std::string& line) { return line.compare(0, 2, "--") == 0 ? line.substr(2) : line.substr(1); }

// A key line's option, or the "Unrecognized argument: " line when the key names no saved option.
struct PendingKey {
  std::string key;
  const OptionRow* row = nullptr;
};

}  // namespace

Result<std::vector<std::string>> readConfig(const std::string& path, std::ostream& out, std::ostream& err) {
  platform::FileText file = platform::readRegularFile(path, kParameterFileLimitBytes);
  if (!file.text) return fail({"Error reading configuration. " + path, file.reason});
  std::vector<std::string> arguments;
  PendingKey pending;
  std::istringstream lines(*file.text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = trim(line);
    if (line.empty()) continue;
    const bool valueExpected = pending.row != nullptr && pending.row->takesValue;
    if (line[0] == '-' && !valueExpected) {
      pending.key = keyOf(line);
      pending.row = findKey(pending.key);
      continue;
    }
    if (pending.row != nullptr && pending.row->saved) {
      arguments.push_back("--" + std::string(pending.row->name));
      if (pending.row->takesValue) arguments.push_back(line);
      if (pending.row->echoedWhenRead) out << "Arg: " << pending.key << " Value: " << line << '\n';
    } else if (pending.row == nullptr || !pending.row->takesValue) {
      err << "Unrecognized argument: " << (pending.key.size() <= 1 ? "-" : "--") << pending.key << '\n';
    }  // the value of a value option that is not read back (--list-places) is passed over
    pending = {};
  }
  return arguments;
}
