#pragma once
// End-to-end test harness: runs the real executable, copied into a fresh temporary directory (so
// its parameter file lands there), with a fixed TZ, given arguments and standard input. A Windows
// executable (.exe) is run through the launcher and sees its paths in Wine's form (Z:\tmp\...).
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ProgramRun {
  std::string out;     // standard output
  std::string err;     // standard error
  int status = -1;     // exit status (-1: did not exit normally)
  std::optional<std::string> parameterFile;  // content of the parameter file after the run
};

// A program started in the background by ProgramSandbox::start. Its standard input is empty;
// its output is collected in files of the sandbox.
class BackgroundProgram {
 public:
  BackgroundProgram(int pid, std::string outPath, std::string errPath);
  ~BackgroundProgram();  // kills the program if it is still running
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  int pid() const { return pid_; }
  // Waits up to `timeout` for the program to exit: its run, or nothing while it still runs.
  std::optional<ProgramRun> waitFor(std::chrono::milliseconds timeout);

 private:
  int pid_;
  bool reaped_ = false;
  std::string outPath_, errPath_;
};

class ProgramSandbox {
 public:
  // Copies the executable (VELKARIS_E2E_BINARY, or the one built with the tests) into a new
  // temporary directory. VELKARIS_E2E_LAUNCHER, when set, is a command that runs it (e.g. wine).
  // With a `minimumDirectoryLength`, the executable goes into nested sub-directories whose path
  // has at least that many characters (paths beyond the 260-character limit of Windows).
  explicit ProgramSandbox(std::size_t minimumDirectoryLength = 0);
  ~ProgramSandbox();
  ProgramSandbox(const ProgramSandbox&) = delete;
  ProgramSandbox& operator=(const ProgramSandbox&) = delete;

  // Runs the program once. Standard input holds `input` and then ends.
  ProgramRun run(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::string& tz = "UTC", const std::map<std::string, std::string>& environment = {}) const;

  // Starts a program of the sandbox without waiting for it: `program` is a file name in the
  // sandbox directory (e.g. the sky view companion), or empty for the copied executable.
  std::unique_ptr<BackgroundProgram> start(const std::vector<std::string>& arguments,
                                           const std::map<std::string, std::string>& environment = {},
                                           const std::string& program = "", const std::string& tz = "UTC") const;

  const std::string& directory() const { return directory_; }  // where the executable lies
  std::string parameterFilePath() const;  // <directory>/<executable stem>.ini
  bool isWindowsProgram() const { return windowsProgram_; }
  // An absolute path of this machine as the program sees it: under Wine, drive Z: with
  // backslashes (/tmp/a/b.ini is Z:\tmp\a\b.ini); unchanged for a native program.
  std::string pathSeenByProgram(const std::string& path) const;
  // A path the program sees (see pathSeenByProgram) quoted as its messages show it: in double
  // quotes with controls escaped, backslashes doubled except by the Windows program.
  std::string quotedAsShown(const std::string& seenPath) const;
  // The program as a shell command line starts it from directory(): "./velkaris", after the
  // launcher's words (VELKARIS_E2E_LAUNCHER, such as qemu-aarch64-static) when there is one.
  std::string shellProgram() const;
  void writeParameterFile(const std::string& content) const;
  std::optional<std::string> readParameterFile() const;
  void removeParameterFile() const;

 private:
  std::string root_;       // the temporary directory, removed at the end
  std::string directory_;  // the executable's directory, inside root_
  std::string executable_;
  std::string stem_;
  bool windowsProgram_ = false;
};

// The whole content of a regular file, or nothing when there is none or it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
