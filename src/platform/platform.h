#pragma once
// The operating-system layer: everything that differs between Linux and Windows lives behind
// these few functions. Texts and paths are UTF-8 throughout.
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Start-up of the console program, called once at the top of main: the console, when there is
// one, reads and writes UTF-8 (Windows: console code page 65001 for output, restored at exit, and
// keyboard input read as UTF-16 and handed to std::cin as UTF-8). Nothing to do elsewhere.
void prepareConsole();

// The command-line arguments after the program name, as UTF-8 texts. Windows takes them from the
// process's wide command line, since argv holds them in the ANSI code page; elsewhere argv is
// already UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Full path of the running executable, or an empty text when the system cannot tell.
// Linux reads /proc/self/exe; Windows asks for the module file name with a buffer that grows
// until the whole name fits (no 260-character cut).
std::string executablePath();

// The process's current directory.
std::string currentDirectory();

// The separator between path components: "\\" on Windows, "/" elsewhere.
const char* pathSeparator();

bool fileExists(const std::string& path);

// Text-mode streams on a UTF-8 path (wide paths on Windows).
std::ifstream openForReading(const std::string& path);
std::ofstream openForWriting(const std::string& path);

// Civil time of a moment (seconds since 1970-01-01 00:00:00 UTC) in the machine's own zone,
// with its daylight-saving rules. False when the runtime library cannot convert the moment.
bool localTime(std::int64_t moment, std::tm& out);

// The value of an environment variable, if it is set.
std::optional<std::string> environmentVariable(const char* name);

// Starts an executable with the given arguments, sharing this process's standard streams, and
// waits for it. Returns its exit status, or -1 when it could not be started or did not exit.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Replaces the file at `path` (UTF-8) with `contents`, byte for byte, whole or not at all: the
// bytes go to a new file in the same directory, are flushed to the disk, and that file is then
// renamed over the target, so a reader sees either the old file or the new one, never a part.
// On success nothing is returned; on failure the reason as the system words it ("No space left on
// device"), the target is as it was and the temporary file is gone. An existing target's
// permissions carry over to the new file (POSIX); a new one gets the usual default.
std::optional<std::string> replaceFileAtomically(const std::string& path, std::string_view contents);

// The whole content of a regular file of at most `maxBytes` bytes, or the reason it cannot be
// had: not a regular file (a directory, a FIFO, a device, a link to one; opened without waiting
// for a writer), larger than the limit, or the system's error.
struct FileText {
  std::optional<std::string> text;
  std::string reason;  // when there is no text
};
FileText readRegularFile(const std::string& path, std::size_t maxBytes);

// Whether this user may create files in the directory (a read-only file system counts as not).
bool directoryWritable(const std::string& directory);

// The directory of the user's configuration files: $XDG_CONFIG_HOME, else $HOME/.config (POSIX);
// %APPDATA% (Windows). Nothing when the environment names none.
std::optional<std::string> userConfigurationDirectory();

// Creates a directory and its missing parents; the reason on failure.
std::optional<std::string> createDirectories(const std::string& directory);

}  // namespace platform
