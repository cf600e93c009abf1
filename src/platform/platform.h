#pragma once
// The operating-system layer: everything that differs between Linux and Windows lives behind
// these few functions. Texts and paths are UTF-8 throughout.
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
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

// True when the path names a directory (a symbolic link to one included).
bool directoryExists(const std::string& path);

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

}  // namespace platform
