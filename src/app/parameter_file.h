#pragma once
// The parameter file: the last command line, one argument per line, kept next to the executable
// as <executable name>.ini and read back when the program starts without arguments.
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// What the parameter file held.
struct Config {
  std::string coordsText;   // value under the key "coords"
  std::string zoneText;     // value under the key "timezone"
  std::string startText;    // value under the key "start"
  bool graphicsFlag = false;   // a value under "graphics" or "g"
  bool dstFlag = false;        // a value under "dst"
  bool jsonFlag = false;       // a value under "json"
  std::string calendarText;    // value under the key "ics"
  std::string daysText;        // value under the key "days"
  bool loadedFromFile = false; // set by the caller when the run uses the record
};

// Directory of the running executable without a trailing separator; the current directory when
// the executable's place cannot be found.
std::string GetExecutableDir();

// File name of the running executable without its last extension.
std::string GetExecutableNameNoExt();

// Where the parameter file is read and written: directory + separator + executable name + ".ini"
// when this user may write in the executable's directory; otherwise the same name in the user's
// configuration directory ($XDG_CONFIG_HOME/velkaris, ~/.config/velkaris; %APPDATA%\Velkaris),
// so a shared install keeps one file per user.
std::string parameterFilePath(const std::string& executableDirectory);

// The largest parameter file that is read (a command line is a few hundred bytes).
inline constexpr std::size_t kParameterFileLimitBytes = 64 * 1024;

// Writes each argument on a line of its own (the switches "--graphics", "-g", "--dst" and
// "--json" are followed by a line "true"),
// replacing the file whole or not at all, and creates its directory when missing. Nothing on
// success; otherwise the reason, the old file left as it was.
std::optional<std::string> SaveParametersToIniFile(const std::vector<std::string>& arguments, const std::string& path);

// Whether an option takes a value, by its name without the leading "--" ("coords", "timezone",
// "start", "ics", "days"): on the command line and in the parameter file alike.
bool keyTakesValue(const std::string& key);

// The record of a parameter file, or why it could not be read.
struct ConfigRead {
  std::optional<Config> config;
  std::string reason;
};

// Reads the file: only a regular file of at most kParameterFileLimitBytes. Key lines begin with
// "-" or "--"; the next non-empty line after "coords", "timezone", "start", "ics" or "days" is that key's value
// even when it begins with "-". A CR before a line end is dropped, so a file written on Windows
// reads the same. "Arg: " lines go to `out`, "Unrecognized argument: " lines to `err`.
ConfigRead readConfig(const std::string& path, std::ostream& out = std::cout, std::ostream& err = std::cerr);
// The text without blanks and tabs at both ends; a text made only of them is returned unchanged.
std::string trim(const std::string& text);
