#pragma once
// End-to-end test harness: runs the real executable, copied into a fresh temporary directory (so
// its parameter file lands there), with a fixed TZ, given arguments and standard input.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProgramRun {
  std::string out;     // standard output
  std::string err;     // standard error
  int status = -1;     // exit status (-1: did not exit normally)
  std::optional<std::string> parameterFile;  // content of the parameter file after the run
};

class ProgramSandbox {
 public:
  // Copies the executable (VELKARIS_E2E_BINARY, or the one built with the tests) into a new
  // temporary directory. VELKARIS_E2E_LAUNCHER, when set, is a command that runs it (e.g. wine).
  ProgramSandbox();
  ~ProgramSandbox();
  ProgramSandbox(const ProgramSandbox&) = delete;
  ProgramSandbox& operator=(const ProgramSandbox&) = delete;

  // Runs the program once. Standard input holds `input` and then ends.
  ProgramRun run(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::string& tz = "UTC", const std::map<std::string, std::string>& environment = {}) const;

  const std::string& directory() const { return directory_; }
  std::string parameterFilePath() const;  // <directory>/<executable stem>.ini
  void writeParameterFile(const std::string& content) const;
  std::optional<std::string> readParameterFile() const;
  void removeParameterFile() const;

 private:
  std::string directory_;
  std::string executable_;
  std::string stem_;
};

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);
