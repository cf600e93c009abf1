#pragma once
// The parameter file: the last command line, one argument per line, kept next to the executable
// as <executable name>.ini and read back when the program starts without arguments.
#include <iostream>
#include <string>
#include <vector>

// What the parameter file held.
struct Config {
  std::string coordsText;   // value under the key "coords"
  std::string zoneText;     // value under the key "timezone"
  std::string startText;    // value under the key "start"
  bool graphicsFlag = false;   // a value under "graphics" or "g"
  bool loadedFromFile = false; // set by the caller after a successful read
};

// Directory of the running executable without a trailing separator; the current directory when
// the executable's place cannot be found.
std::string GetExecutableDir();

// File name of the running executable without its last extension.
std::string GetExecutableNameNoExt();

// directory + separator + executable name + ".ini".
std::string parameterFilePath(const std::string& directory);

// Writes each argument on a line of its own; "--graphics" and "-g" are followed by a line "true".
// Nothing is reported when the file cannot be written.
void SaveParametersToIniFile(const std::vector<std::string>& arguments, const std::string& path);

// Reads the file into `record`. Key lines begin with "-" or "--"; the next non-empty line after
// "coords", "timezone" or "start" is that key's value even when it begins with "-". False, with a
// "Failed to open file: " message on `err`, when the file cannot be opened.
bool readConfig(const std::string& path, Config& record, std::ostream& out = std::cout, std::ostream& err = std::cerr);

// The text without blanks and tabs at both ends; a text made only of them is returned unchanged.
std::string trim(const std::string& text);
