#include "app/parameter_file.h"

#include <sstream>

#include "report/message_text.h"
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
  // Only the last extension goes: "a.b.exe" gives "a.b", while a name like ".tool" is kept whole.
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string parameterFilePath(const std::string& executableDirectory) {
  const std::string name = GetExecutableNameNoExt() + ".ini";
  const char* separator = platform::pathSeparator();
  if (!platform::isUsersOwnDirectory(executableDirectory)) {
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
  const std::string failure = "Could not save the command line to " + shownPath(path) + ": ";
  // A file the next run could not read back is not written at all.
  if (content.size() > kParameterFileLimitBytes) {
    return fail({failure + "it is longer than " + std::to_string(kParameterFileLimitBytes / 1024) +
                 " KiB, the most the program reads back"});
  }
  // Reading the few bytes back costs far less than a synced replacement.
  const platform::FileText current = platform::readRegularFile(path, kParameterFileLimitBytes);
  if (current.text == content) return {};
  const auto separator = lastSeparator(path);
  if (separator != std::string::npos && separator > 0 && !platform::fileExists(path.substr(0, separator))) {
    if (const auto created = platform::createDirectories(path.substr(0, separator))) return fail({failure + *created});
  }
  if (const auto written = platform::writeOutputFile(path, content); !written) {
    return fail({failure + outputFileReason(written.error())});
  }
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

std::string lowerCase(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// The walk over the file's lines. A key line (a line beginning with "-" where no value is
// expected) names an option; the line after it is that option's: the value of a value option as
// it stands, "false" after a saved switch to clear it and any other line to set it, and after an
// unknown or unsaved key its value, which is dropped with an "Unrecognized argument: " line (a
// file saved by another version of the program may hold options this one does not know). A
// value line with no key before it (a stray line, such as a second value) is dropped with
// "Unrecognized argument: -" (the empty key's form). The walk notes whether any key line names
// an option of this program: a file with none is not a parameter file.
class SavedLineReader {
 public:
  SavedLineReader(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void take(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return;
    // A value keeps its blanks, the argument as it was given; other lines are read trimmed, and
    // blank ones between them are skipped.
    const bool valueExpected = pending_.row != nullptr && pending_.row->takesValue;
    if (!valueExpected) {
      line = trim(line);
      if (line.find_first_not_of(" \t") == std::string::npos) return;
    }
    if (line[0] == '-' && !valueExpected) {
      pending_ = {keyOf(line), findKey(keyOf(line))};
      namesAnOption_ = namesAnOption_ || pending_.row != nullptr;
      return;
    }
    if (pending_.row != nullptr && pending_.row->saved) {
      takeSaved(line);
    } else {
      dropUnknown();
    }
    pending_ = {};
  }
  bool namesAnOption() const { return namesAnOption_; }
  std::vector<std::string>& arguments() { return arguments_; }

 private:
  struct PendingKey {
    std::string key;  // empty: no key line waits for its line
    const OptionRow* row = nullptr;
  };

  void takeSaved(const std::string& line) {
    const std::string name = "--" + std::string(pending_.row->name);
    if (pending_.row->takesValue) {
      arguments_.insert(arguments_.end(), {name, line});
    } else if (lowerCase(line) == "false") {
      std::erase(arguments_, name);  // off, whatever a line before said
    } else {
      arguments_.push_back(name);  // "true", or any other line, sets the switch
    }
    if (pending_.row->echoedWhenRead) out_ << "Arg: " << shownValue(pending_.key) << " Value: " << shownValue(line) << '\n';
  }

  // The line after a key this version does not read back, or a line after no key. The value of
  // a known option that is never saved (--wait) passes over quietly with its key; anything else
  // is said.
  void dropUnknown() {
    if (pending_.row != nullptr && pending_.row->takesValue) return;
    err_ << "Unrecognized argument: " << shownValue((pending_.key.size() <= 1 ? "-" : "--") + pending_.key) << '\n';
  }

  std::ostream& out_;
  std::ostream& err_;
  PendingKey pending_;
  bool namesAnOption_ = false;
  std::vector<std::string> arguments_;
};

}  // namespace

Result<std::vector<std::string>> readConfig(const std::string& path, std::ostream& out, std::ostream& err) {
  const std::string failure = "Error reading configuration. " + shownPath(path);
  platform::FileText file = platform::readRegularFile(path, kParameterFileLimitBytes);
  if (!file.text) return fail({failure, file.reason});
  // A byte order mark, as some Windows editors write at the start of a UTF-8 file, is no line's.
  if (file.text->starts_with("\xEF\xBB\xBF")) file.text->erase(0, 3);
  // The warnings wait until the file is known to be a parameter file: a calendar written over it
  // gives one message, not a line for each of its lines.
  std::ostringstream warnings;
  SavedLineReader reader(out, warnings);
  std::istringstream lines(*file.text);
  bool anyLine = false;
  for (std::string line; std::getline(lines, line);) {
    anyLine = anyLine || trim(line).find_first_not_of(" \t\r") != std::string::npos;
    reader.take(line);
  }
  if (anyLine && !reader.namesAnOption()) {
    return fail({failure, "Not a parameter file: none of its lines is an option of this program"});
  }
  err << warnings.str();
  return std::move(reader.arguments());
}
