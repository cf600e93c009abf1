// POSIX implementation of the operating-system layer.
#include "platform/platform.h"
#include "platform/posix_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

extern char** environ;

namespace platform {

void prepareConsole() {}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

std::string executablePath() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string currentDirectory() {
  std::error_code error;
  auto path = std::filesystem::current_path(error);
  return error ? std::string(".") : path.string();
}

const char* pathSeparator() { return "/"; }

const char* lineEnd() { return "\n"; }

bool fileExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool sameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  struct stat a;
  struct stat b;
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool directoryExists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::ifstream openForReading(const std::string& path) { return std::ifstream(path); }

std::ofstream openForWriting(const std::string& path) { return std::ofstream(path, std::ios::trunc); }

bool localTime(std::int64_t moment, std::tm& out) {
  const std::time_t t = static_cast<std::time_t>(moment);
  return ::localtime_r(&t, &out) != nullptr;
}

std::optional<std::string> environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);  // what this process has written comes before the child's output
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code == 255 ? -1 : code;
}

namespace {

// The system's wording of an errno value ("No space left on device").
std::string systemMessage(int error) { return std::system_category().message(error); }

}  // namespace

bool writeStandardOutput(std::string_view bytes) {
  const bool earlierWritten = std::fflush(stdout) == 0 && !std::ferror(stdout);
  return writeAllToDescriptor(STDOUT_FILENO, bytes) == 0 && earlierWritten;
}

FileText readRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked on the open file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, systemMessage(errno)};
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return {std::nullopt, systemMessage(error)};
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return {std::nullopt, S_ISDIR(info.st_mode) ? systemMessage(EISDIR) : "Not a regular file"};
  }
  // A file written in place is written under its exclusive lock: the shared one waits for the
  // save to end (and after a long wait the file is read as it is).
  lockFile(fd, LOCK_SH);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return {std::nullopt, systemMessage(error)};
    }
    if (count == 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.size() > maxBytes) {
      ::close(fd);
      return {std::nullopt, "Larger than " + std::to_string(maxBytes / 1024) + " KiB"};
    }
  }
  ::close(fd);
  return {std::move(text), {}};
}

bool directoryWritable(const std::string& directory) { return ::access(directory.c_str(), W_OK | X_OK) == 0; }

bool isSystemDirectory(const std::string& directory) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(directory, error);
  const std::string path = error ? directory : resolved.string();
  for (const std::string_view system : {"/usr", "/opt"}) {
    if (path.starts_with(system) && (path.size() == system.size() || path[system.size()] == '/')) return true;
  }
  return false;
}

bool isUsersOwnDirectory(const std::string& directory) {
  struct stat info;
  return !isSystemDirectory(directory) && ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && directoryWritable(directory);
}

std::optional<std::string> userConfigurationDirectory() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg);  // relative values are ignored (XDG base directories)
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
  // A service may run without HOME: the home directory of the account in /etc/passwd (read as a
  // file, since the program is linked statically and the C library's account lookup is not).
  const FileText accounts = readRegularFile("/etc/passwd", 4u << 20);
  std::istringstream lines(accounts.text.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    // name:password:uid:gid:comment:home:shell
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
    if (fields.size() >= 6 && fields[2] == std::to_string(::geteuid()) && fields[5].starts_with('/')) {
      return fields[5] + "/.config";
    }
  }
  return std::nullopt;
}

std::optional<std::string> createDirectories(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return error.message();
  return std::nullopt;
}

}  // namespace platform
