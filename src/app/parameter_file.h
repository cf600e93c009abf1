#pragma once
// The parameter file: the last command line, one argument per line, kept next to the executable
// as <executable name>.ini and read back when the program starts without arguments.
#include <cstddef>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/failure.h"

// Directory of the running executable without a trailing separator; the current directory when
// the executable's place cannot be found.
std::string GetExecutableDir();

// File name of the running executable without its last extension.
std::string GetExecutableNameNoExt();

// Where the parameter file is read and written: directory + separator + executable name + ".ini"
// when the executable's directory keeps this user's own files (platform::isUsersOwnDirectory: the
// user's own, writable, and no system folder such as /usr/bin, /usr/local/bin or /opt/...);
// otherwise the same name in the user's configuration directory ($XDG_CONFIG_HOME/velkaris,
// ~/.config/velkaris; %APPDATA%\Velkaris), so a shared install keeps one file per user and a run
// as root leaves nothing among the system's files. Beside the executable when no configuration
// directory is known at all.
std::string parameterFilePath(const std::string& executableDirectory);

// The largest parameter file that is read (a command line is a few hundred bytes).
inline constexpr std::size_t kParameterFileLimitBytes = 64 * 1024;

// The parameter file's text for an accepted command line: each argument on a line of its own, a
// saved switch (see OptionRow::saved) followed by a line "true"; lines end as the system's text
// files do.
std::string parameterFileText(const std::vector<std::string>& arguments);

// Keeps the command line in the parameter file. A file that already holds exactly this text is left
// as it is (neither written nor touched: most runs repeat the last command line); otherwise it is
// written by the rule of platform::writeOutputFile (replaced whole or not at all, a link followed,
// a hard-linked file written in place), its directory created when missing. A text longer than
// kParameterFileLimitBytes, which the next run could not read back, is not written. On failure,
// "Could not save the command line to \"<path>\": <reason>", the old file left as it was.
Result<> saveCommandLine(const std::vector<std::string>& arguments, const std::string& path);

// Reads the file back as the command line it holds, each saved option in the order of the file
// ("--coords", "29.3 47.9", "--graphics"), under its long name. Only a regular file of at most
// kParameterFileLimitBytes is read ("Error reading configuration. \"<path>\"" and the reason
// otherwise). Key lines begin with "-" or "--" and name an option or its alias; the next non-empty
// line after a value key is its value even when it begins with "-", kept with its blanks; the next
// one after a saved switch (written "true") sets it, "false" there clears it, and any other line
// sets it as "true" does. The line after a
// key this program does not read back (an unknown option, or -d) is dropped with an
// "Unrecognized argument: " line on `err`, and so is a value line after no key ("Unrecognized
// argument: -"), the run going on. A file with lines none of which names an option of this
// program (a calendar written over it) is not read: "Error reading configuration." with the path
// and "Not a parameter file: none of its lines is an option of this program". A CR before a line end
// is dropped, and so is a UTF-8 byte order mark at the start, so a file written on Windows reads
// the same; blanks and tabs around a key line are dropped. "Arg: " lines go to `out`.
Result<std::vector<std::string>> readConfig(const std::string& path, std::ostream& out = std::cout,
                                            std::ostream& err = std::cerr);
// The text without blanks and tabs at both ends; a text made only of them is returned unchanged.
std::string trim(const std::string& text);
