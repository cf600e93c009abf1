/*
 * Copies an executable into a fresh temporary directory, runs it there as a child process and
 * gathers its exit status, output and parameter file. ProgramSandbox::run and
 * ProgramSandbox::start both join the launcher's words, the program and its arguments into one
 * list for spawnProgram; run waits at once, while start leaves waiting and reaping to a
 * BackgroundProgram. The standard streams are files in the sandbox directory rather than pipes, so
 * a child cannot block because nobody is reading its output yet. collectRun reads those files
 * after the child has ended, so a sandbox must outlive the background programs started from it.
 */
#include "e2e/program_sandbox.h"

#include "platform/quoted_text.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string binaryToTest() {
  if (const char* path = std::getenv("VELKARIS_E2E_BINARY")) return path;
  return VELKARIS_BINARY;
}

// Binary mode stores the bytes as given, so a test decides itself between LF and CR LF.
void writeWholeFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
}

// Launcher words from VELKARIS_E2E_LAUNCHER, split at blanks.
std::vector<std::string> launcherWords() {
  std::vector<std::string> words;
  if (const char* launcher = std::getenv("VELKARIS_E2E_LAUNCHER")) {
    std::istringstream in(launcher);
    // Several blanks in a row separate like one, so a variable that is set but blank gives no
    // words and acts as if unset. Quotes have no meaning here, so a word cannot contain a blank.
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

// Text-mode output of a Windows program run under a launcher (Wine) ends lines with CR LF; a Linux
// program under one (qemu-user, setpriv) writes LF alone.
std::string withUnixLineEnds(std::string text) {
  if (launcherWords().empty() || fs::path(binaryToTest()).extension() != ".exe") return text;
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops only a CR directly before an LF: "a\r\nb\r" becomes "a\nb\r", so a stray CR still
    // shows up in a comparison.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    result += text[i];
  }
  return result;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
  // Only regular files: a FIFO or a device standing in a file's place is a fixture, not content.
  std::error_code error;
  // Opening a FIFO for reading could wait for a writer without end, so the type is checked first.
  // With the error code, an absent path counts as not regular instead of throwing.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  // An empty file inserts nothing and gives an empty string, which callers can tell from the
  // nullopt of an absent file.
  content << file.rdbuf();
  return content.str();
}

ProgramSandbox::ProgramSandbox(std::size_t minimumDirectoryLength) {
  std::string pattern = (fs::temp_directory_path() / "velkaris-e2e-XXXXXX").string();
  // mkdtemp replaces the six X in place, so `pattern` holds the real directory name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = directory_ = pattern;
  // Each level below 10 adds 49 characters: from /tmp/velkaris-e2e-XXXXXX (24) a minimum of 300
  // takes six levels and ends at 318. A minimum of 0 adds none, leaving directory_ equal to root_.
  for (int level = 1; directory_.size() < minimumDirectoryLength; ++level) {
    directory_ += "/level-" + std::to_string(level) + "-" + std::string(40, 'd');
  }
  fs::create_directories(directory_);
  const fs::path source = binaryToTest();
  windowsProgram_ = source.extension() == ".exe";
  executable_ = (fs::path(directory_) / source.filename()).string();
  fs::copy_file(source, executable_);
  stem_ = source.stem().string();
  // The sky view's companion program and pictures travel with the executable when they exist.
  for (const char* companion : {"velkaris-sky", "velkaris-sky.exe", "images"}) {
    const fs::path item = source.parent_path() / companion;
    if (fs::exists(item)) fs::copy(item, fs::path(directory_) / companion, fs::copy_options::recursive);
  }
}

ProgramSandbox::~ProgramSandbox() {
  std::error_code ignored;
  // Removing root_ takes the nested levels with it. The error code keeps a failed removal from
  // throwing out of the destructor.
  fs::remove_all(root_, ignored);
}

std::string ProgramSandbox::shellProgram() const {
  std::string command;
  for (const std::string& word : launcherWords()) command += "'" + word + "' ";
  return command + "./" + fs::path(executable_).filename().string();
}

std::string ProgramSandbox::quotedAsShown(const std::string& seenPath) const {
  std::string shown = platform::quoted(seenPath);
  if (!windowsProgram_) return shown;
  // Erasing one backslash of a pair and stepping past the other keeps genuine neighbours apart:
  // four in a row become two, not one.
  for (std::size_t at = 0; (at = shown.find("\\\\", at)) != std::string::npos; ++at) shown.erase(at, 1);
  return shown;
}

std::string ProgramSandbox::pathSeenByProgram(const std::string& path) const {
  if (!windowsProgram_) return path;
  std::string windowsPath = "Z:" + path;
  for (char& c : windowsPath) {
    if (c == '/') c = '\\';
  }
  return windowsPath;
}

std::string ProgramSandbox::parameterFilePath() const { return (fs::path(directory_) / (stem_ + ".ini")).string(); }

void ProgramSandbox::writeParameterFile(const std::string& content) const { writeWholeFile(parameterFilePath(), content); }

std::optional<std::string> ProgramSandbox::readParameterFile() const {
  auto content = readWholeFile(parameterFilePath());
  // Lets one expected text serve both kinds of program. Reading parameterFilePath() with
  // readWholeFile gives the bytes as they were saved.
  if (content) *content = withUnixLineEnds(*content);
  return content;
}

void ProgramSandbox::removeParameterFile() const {
  std::error_code ignored;
  fs::remove(parameterFilePath(), ignored);
}

namespace {

// Starts `words` with the environment of this process plus TZ and `environment`, standard
// streams redirected to the given files. Returns the child's process id.
pid_t spawnProgram(std::vector<std::string> words, const std::string& tz,
                   const std::map<std::string, std::string>& environment, const std::string& inPath,
                   const std::string& outPath, const std::string& errPath) {
  // The pointers lead into the strings of `words`, which must not be changed or moved before the
  // spawn.
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Keyed by name so that later assignments replace earlier ones: inherited variables first, then
  // TZ and LC_ALL, and the caller's `environment` last, which can therefore override even those
  // two.
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  variables["TZ"] = tz;
  // Wine reads the command line and the environment in the locale's character set.
  if (!launcherWords().empty()) variables["LC_ALL"] = "C.UTF-8";
  for (const auto& [name, value] : environment) variables[name] = value;
  std::vector<std::string> envTexts;
  for (const auto& [name, value] : variables) envTexts.push_back(name + "=" + value);
  std::vector<char*> envp;
  // Pointers are taken only once envTexts is complete, because a growing vector may move its
  // strings.
  for (auto& text : envTexts) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  // The "p" form looks up a bare launcher name such as wine in PATH. Failure comes back as the
  // return value, not in errno, hence strerror(spawned).
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start the program: ") + std::strerror(spawned));
  return child;
}

ProgramRun collectRun(int status, const std::string& outPath, const std::string& errPath) {
  ProgramRun result;
  // A child ended by a signal has no exit status and is reported as -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = withUnixLineEnds(readWholeFile(outPath).value_or(""));
  result.err = withUnixLineEnds(readWholeFile(errPath).value_or(""));
  return result;
}

}  // namespace

ProgramRun ProgramSandbox::run(const std::vector<std::string>& arguments, const std::string& input,
                               const std::string& tz, const std::map<std::string, std::string>& environment) const {
  const std::string inPath = directory_ + "/.stdin", outPath = directory_ + "/.stdout", errPath = directory_ + "/.stderr";
  writeWholeFile(inPath, input);

  std::vector<std::string> words = launcherWords();
  words.push_back(executable_);
  words.insert(words.end(), arguments.begin(), arguments.end());
  const pid_t child = spawnProgram(words, tz, environment, inPath, outPath, errPath);
  int status = 0;
  // A signal handled by the test process can interrupt the wait; only that case is retried.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  ProgramRun result = collectRun(status, outPath, errPath);
  // Read after the child has ended, so it shows what this run saved, or what an earlier one left
  // in place.
  result.parameterFile = readParameterFile();
  return result;
}

std::unique_ptr<BackgroundProgram> ProgramSandbox::start(const std::vector<std::string>& arguments,
                                                         const std::map<std::string, std::string>& environment,
                                                         const std::string& program, const std::string& tz) const {
  // Counted across all sandboxes of the process, so programs running side by side in one directory
  // get separate stream files.
  static int started = 0;
  const std::string stem = directory_ + "/.background" + std::to_string(++started);
  const std::string inPath = stem + ".stdin", outPath = stem + ".stdout", errPath = stem + ".stderr";
  writeWholeFile(inPath, "");
  std::vector<std::string> words = launcherWords();
  words.push_back(program.empty() ? executable_ : (fs::path(directory_) / program).string());
  words.insert(words.end(), arguments.begin(), arguments.end());
  const pid_t child = spawnProgram(words, tz, environment, inPath, outPath, errPath);
  return std::make_unique<BackgroundProgram>(child, outPath, errPath);
}

BackgroundProgram::BackgroundProgram(int pid, std::string outPath, std::string errPath)
    : pid_(pid), outPath_(std::move(outPath)), errPath_(std::move(errPath)) {}

BackgroundProgram::~BackgroundProgram() {
  // Once reaped, the process id may belong to another process, which the kill below would hit.
  if (reaped_) return;
  ::kill(pid_, SIGKILL);
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

std::optional<ProgramRun> BackgroundProgram::waitFor(std::chrono::milliseconds timeout) {
  // A reaped child cannot be waited for again, so a second call after a result is an error of the
  // test. After a timeout, calling again is allowed.
  if (reaped_) throw std::logic_error("the program was already waited for");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Polled at growing intervals, from 0.5 ms to 5 ms: a run that ends within milliseconds (most
  // do) is seen at once, a longer one within 5 ms, and the polls of a long wait cost little.
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      return collectRun(status, outPath_, errPath_);
    }
    if (done < 0 && errno != EINTR) throw std::runtime_error(std::string("waitpid failed: ") + std::strerror(errno));
    const auto now = std::chrono::steady_clock::now();
    // Checked after the poll, so a timeout of zero still polls once.
    if (now >= deadline) return std::nullopt;
    // Cut to the time left, so the last sleep ends near the deadline and is followed by one more
    // poll.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
}
