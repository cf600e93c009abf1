// POSIX implementation of writeOutputFile: which kind of file the path names decides how it is
// written (replaced through a temporary file, written in place, or written directly).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/output_file.h"
#include "platform/platform.h"
#include "platform/posix_write.h"

namespace platform {

// write(2) until every byte is out: a write may take only part of them, or be interrupted.
int writeAllToDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

namespace {

constexpr int kMaxSymbolicLinks = 40;  // the kernel's own limit for one path (ELOOP)
constexpr std::time_t kStaleTemporarySeconds = 24 * 60 * 60;
constexpr std::size_t kTemporarySuffixLength = 6;
constexpr int kLockWaitMilliseconds = 10000;  // a run holds the lock for the few milliseconds of a save
constexpr int kLockPollMilliseconds = 5;

FileErrorKind kindOfError(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return FileErrorKind::PermissionDenied;
    case EISDIR: return FileErrorKind::IsADirectory;
    case ENXIO:
    case EPIPE: return FileErrorKind::NoReader;
    case ENOSPC:
    case EDQUOT: return FileErrorKind::NoSpace;
    case ENAMETOOLONG: return FileErrorKind::NameTooLong;
    case ENOENT:
    case ENOTDIR: return FileErrorKind::NoSuchDirectory;
    case EROFS:
    case ETXTBSY: return FileErrorKind::NotWritable;
    default: return FileErrorKind::Other;
  }
}

FileError systemFailure(const std::string& path, int error) {
  return {kindOfError(error), path, std::system_category().message(error), error};
}

tl::unexpected<FileError> failed(const std::string& path, int error) { return tl::unexpected(systemFailure(path, error)); }

// ---- Signals: the temporary file being written is removed when the process is ended. ----

// The pending temporary file for the signal handler: the folder's descriptor and the name in it
// (a short name, so a fixed buffer holds it whatever the folder's path). Changed only with the
// signals blocked, so the handler never sees half of a change.
int pendingDirectory = -1;
char pendingName[32];
volatile std::sig_atomic_t pendingSet = 0;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void removePendingTemporaryAndEnd(int signal) {
  if (pendingSet != 0) ::unlinkat(pendingDirectory, pendingName, 0);
  // SA_RESETHAND has put back the default action, and the signal is blocked while this handler
  // runs: raised again, it ends the process as soon as the handler returns.
  ::raise(signal);
}

// Blocks SIGINT, SIGTERM and SIGHUP for its lifetime.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : kEndingSignals) sigaddset(&blocked, signal);
    pthread_sigmask(SIG_BLOCK, &blocked, &saved_);
  }
  ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t saved_;
};

// Installs the handler for each ending signal whose action is the default one (a signal the
// program ignores or handles itself is left so) and puts the previous actions back at the end.
class TemporaryRemovedOnSignals {
 public:
  TemporaryRemovedOnSignals() {
    struct sigaction action {};
    action.sa_handler = removePendingTemporaryAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      installed_[i] = ::sigaction(kEndingSignals[i], nullptr, &saved_[i]) == 0 && saved_[i].sa_handler == SIG_DFL &&
                      (saved_[i].sa_flags & SA_SIGINFO) == 0 && ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
  }
  ~TemporaryRemovedOnSignals() {
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      if (installed_[i]) ::sigaction(kEndingSignals[i], &saved_[i], nullptr);
    }
  }
  TemporaryRemovedOnSignals(const TemporaryRemovedOnSignals&) = delete;
  TemporaryRemovedOnSignals& operator=(const TemporaryRemovedOnSignals&) = delete;

 private:
  struct sigaction saved_[std::size(kEndingSignals)] {};
  bool installed_[std::size(kEndingSignals)] = {};
};

// ---- Paths ----

struct SplitPath {
  std::string directory;
  std::string name;
};

// "a/b/c" -> {"a/b", "c"}, "c" -> {".", "c"}, "/c" -> {"/", "c"}.
SplitPath splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The path with the symbolic links at its end followed, the whole chain: a relative target counts
// from the folder of the link that names it. The result is not a link; it may not exist (a
// dangling link names the file to create). The folders on the way are left to the kernel.
// throughOpenFile: the chain passes through /proc, whose links to open files (/dev/stdout leads to
// /proc/self/fd/1) give a description rather than a path to use.
struct FollowedPath {
  std::string path;
  bool throughOpenFile = false;
};

tl::expected<FollowedPath, int> followLinks(const std::string& path) {
  FollowedPath followed{path};
  for (int step = 0; step < kMaxSymbolicLinks; ++step) {
    followed.throughOpenFile = followed.throughOpenFile || followed.path.starts_with("/proc/");
    struct stat info;
    if (::lstat(followed.path.c_str(), &info) != 0) {
      if (errno == ENOENT) return followed;
      return tl::unexpected(errno);
    }
    if (!S_ISLNK(info.st_mode)) return followed;
    // /proc's links give a size of 0; a link that grew meanwhile is read again.
    std::string target(std::max<std::size_t>(static_cast<std::size_t>(info.st_size), PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlink(followed.path.c_str(), target.data(), target.size());
    if (length < 0) return tl::unexpected(errno);
    if (static_cast<std::size_t>(length) >= target.size()) continue;
    target.resize(static_cast<std::size_t>(length));
    followed.path = target.starts_with('/') ? target : splitPath(followed.path).directory + "/" + target;
  }
  return tl::unexpected(ELOOP);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the target is one of the avoided files: the same file when both exist, else the same
// path once links and "." / ".." are resolved.
bool isAvoided(const std::string& target, const struct stat* targetInfo, const std::vector<std::string>& avoid) {
  for (const std::string& avoided : avoid) {
    struct stat avoidedInfo;
    const bool avoidedExists = ::stat(avoided.c_str(), &avoidedInfo) == 0;
    if (targetInfo != nullptr) {
      if (avoidedExists && sameFile(*targetInfo, avoidedInfo)) return true;
    } else if (!avoidedExists) {
      std::error_code error1, error2;
      const auto a = std::filesystem::weakly_canonical(target, error1);
      const auto b = std::filesystem::weakly_canonical(avoided, error2);
      if (!error1 && !error2 && a == b) return true;
    }
  }
  return false;
}

// The program's refusals, before anything is opened for writing.
std::optional<FileError> refusal(const std::string& path, const std::string& target, const struct stat* info,
                                 const OutputFileOptions& options) {
  if (info != nullptr && S_ISDIR(info->st_mode)) return systemFailure(path, EISDIR);
  // The running file, and the file its path names: under a user-mode emulator (qemu-user, which
  // runs the ARM builds on other machines) /proc/self/exe is the emulator, while the link's
  // target, which the emulator reports, is the program.
  struct stat self, named;
  const std::string selfPath = executablePath();
  if (info != nullptr && ((::stat("/proc/self/exe", &self) == 0 && sameFile(*info, self)) ||
                          (!selfPath.empty() && ::stat(selfPath.c_str(), &named) == 0 && sameFile(*info, named)))) {
    return FileError{FileErrorKind::IsTheProgramItself, path, std::system_category().message(ETXTBSY), ETXTBSY};
  }
  if (info != nullptr && !S_ISREG(info->st_mode) && !S_ISCHR(info->st_mode) && !S_ISFIFO(info->st_mode) &&
      !S_ISSOCK(info->st_mode)) {
    return FileError{FileErrorKind::UnsupportedFileType, path, {}, 0};
  }
  if (isAvoided(target, info, options.avoid)) return FileError{FileErrorKind::IsAvoided, path, {}, 0};
  // As the shell's `>` decides, with the effective user: root may write a file of mode 0444.
  if (info != nullptr && S_ISREG(info->st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return systemFailure(path, errno);
  }
  return std::nullopt;
}

// ---- Writing ----

// close(2), whose failure may be the first report of a failed write.
int closeChecked(int fd, int error) { return ::close(fd) != 0 && error == 0 ? errno : error; }

// Holds back SIGPIPE and SIGXFSZ for its lifetime, so that a reader that goes away gives EPIPE
// and the file-size limit (RLIMIT_FSIZE) gives EFBIG ("File too large") instead of ending the
// process half way through a file; a signal a write raised meanwhile is taken off before the
// signal mask is restored (one that was blocked already is left pending).
class WriteSignalsHeldBack {
 public:
  WriteSignalsHeldBack() {
    sigemptyset(&held_);
    sigaddset(&held_, SIGPIPE);
    sigaddset(&held_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &held_, &saved_);
  }
  ~WriteSignalsHeldBack() {
    sigset_t raised;
    sigemptyset(&raised);
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
      if (sigismember(&saved_, signal) == 0) sigaddset(&raised, signal);
    }
    const timespec noWait{};
    while (::sigtimedwait(&raised, nullptr, &noWait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  WriteSignalsHeldBack(const WriteSignalsHeldBack&) = delete;
  WriteSignalsHeldBack& operator=(const WriteSignalsHeldBack&) = delete;

 private:
  sigset_t held_;
  sigset_t saved_;
};

// A character device, FIFO or socket, written as `tee` writes it. A FIFO is opened without
// waiting, so that one without a reader fails at once (ENXIO), then written with blocking writes.
int writeDirectly(const std::string& path, bool fifo, std::string_view contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (fifo ? O_NONBLOCK : 0));
  if (fd < 0) return errno;
  int error = 0;
  if (fifo) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  }
  if (error == 0) error = writeAllToDescriptor(fd, contents);
  return closeChecked(fd, error);
}

// ---- Replacing through a temporary file ----

// Six characters [A-Za-z0-9] from the kernel's random source (the clock and process as fallback).
std::string temporarySuffix() {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kTemporarySuffixLength];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    auto mix = static_cast<unsigned long long>(now.tv_nsec) ^ (static_cast<unsigned long long>(::getpid()) << 20);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>((mix = mix * 6364136223846793005ULL + 1) >> 56);
  }
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += alphabet[byte % (sizeof alphabet - 1)];
  return suffix;
}

// Creates ".velkaris-XXXXXX" in the folder (mode 0600, a name no one else has) and makes it the
// pending temporary file of the signal handler, with the signals blocked in between.
tl::expected<int, int> createTemporary(int directory, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = std::string(kTemporaryFilePrefix) + temporarySuffix();
    const EndingSignalsBlocked blocked;
    const int fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      pendingDirectory = directory;
      name.copy(pendingName, sizeof pendingName - 1);
      pendingName[std::min(name.size(), sizeof pendingName - 1)] = '\0';
      pendingSet = 1;
      return fd;
    }
    if (errno != EEXIST) return tl::unexpected(errno);
  }
  return tl::unexpected(EEXIST);
}

// Renames the temporary file over the target (or removes it after a failure) and forgets it, with
// the signals blocked, so a signal in between finds either the temporary file or none.
int finishTemporary(int directory, const std::string& temporary, const std::string& target, int error) {
  const EndingSignalsBlocked blocked;
  if (error == 0 && ::renameat(directory, temporary.c_str(), directory, target.c_str()) != 0) error = errno;
  if (error != 0) ::unlinkat(directory, temporary.c_str(), 0);
  pendingSet = 0;
  return error;
}

// Removes the temporary files of this program that an ended run left in the folder: regular
// files named ".velkaris-XXXXXX", owned by this user, unchanged for a day.
void removeStaleTemporaries(int directory) {
  const int listingFd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listingFd < 0) return;
  DIR* listing = ::fdopendir(listingFd);
  if (listing == nullptr) {
    ::close(listingFd);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name(entry->d_name);
    if (!name.starts_with(kTemporaryFilePrefix) ||
        name.size() != kTemporaryFilePrefix.size() + kTemporarySuffixLength) {
      continue;
    }
    struct stat info;
    if (::fstatat(directory, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid() && now - info.st_mtime > kStaleTemporarySeconds) {
      ::unlinkat(directory, entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

// The permission bits open(..., 0666) gives a new file: 0666 less the file mode creation mask,
// which can only be read by setting it, so it is put back at once.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the temporary file the target's owner, group and mode (owner and group first: a change
// of owner clears the set-user-ID bits). False when the owner or group cannot be kept.
bool takeOverAttributes(int fd, const struct stat* existing) {
  if (existing == nullptr) return ::fchmod(fd, newFileMode()) == 0;
  if ((existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
      ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
    return false;
  }
  return ::fchmod(fd, existing->st_mode & 07777) == 0;
}

// ---- Writing in place ----

// The folder for the trial copy of a file written in place whose own folder takes no new files:
// $TMPDIR when it is an absolute path, else /tmp.
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && folder[0] == '/' ? folder : "/tmp";
}

// Writes the bytes whole to a temporary file, in the target's folder when it takes new files,
// else in the temporary folder, and removes it: the trial that a full disk or the file-size limit
// fails before the target is touched. 0, or the error of the trial.
int writeTrialCopy(const std::string& target, std::string_view contents) {
  int error = 0;
  for (const std::string& folder : {splitPath(target).directory, temporaryFolder()}) {
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) {
      error = errno;
      continue;
    }
    const TemporaryRemovedOnSignals onSignals;
    std::string temporary;
    const auto fd = createTemporary(directory, temporary);
    if (!fd) {
      error = fd.error();
      ::close(directory);
      continue;  // the next folder
    }
    error = closeChecked(*fd, writeAllToDescriptor(*fd, contents));
    finishTemporary(directory, temporary, "", EIO);  // removed, whatever the trial gave
    ::close(directory);
    return error;
  }
  return error;
}

// Writes a regular file over its old bytes, keeping its inode (links, owner, mode). The bytes are
// first written whole to a trial copy (writeTrialCopy), so that a full disk or the file-size limit
// leaves the target as it was; then, under the file's exclusive advisory lock (which readers take
// shared, see readRegularFile), the new size is reserved where the file system can
// (FALLOC_FL_KEEP_SIZE: the file looks unchanged until written), the bytes are copied in, the size
// is set and the file flushed. Concurrent runs so write one after the other, and a reader sees one
// whole text.
int writeInPlace(const std::string& path, std::string_view contents) {
  if (const int error = writeTrialCopy(path, contents)) return error;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = lockFile(fd, LOCK_EX);
  const auto size = static_cast<off_t>(contents.size());
  if (error == 0 && size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    error = errno;
  }
  if (error == 0) error = writeAllToDescriptor(fd, contents);
  if (error == 0 && ::ftruncate(fd, size) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  return closeChecked(fd, error);  // the lock goes with the descriptor
}

enum class Replacement { Done, WriteInPlace };

// Replaces the file through a temporary file in its folder. WriteInPlace when an existing file
// cannot be replaced without a change: its folder refuses new files, or its owner cannot be kept.
tl::expected<Replacement, int> replaceThroughTemporary(const std::string& target, const struct stat* existing,
                                                      std::string_view contents) {
  const SplitPath split = splitPath(target);
  const int directory = ::open(split.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return tl::unexpected(errno);
  removeStaleTemporaries(directory);
  const TemporaryRemovedOnSignals onSignals;
  std::string temporary;
  const auto fd = createTemporary(directory, temporary);
  if (!fd) {
    ::close(directory);
    if (existing != nullptr && (fd.error() == EACCES || fd.error() == EPERM)) return Replacement::WriteInPlace;
    return tl::unexpected(fd.error());
  }
  if (!takeOverAttributes(*fd, existing)) {
    ::close(*fd);
    finishTemporary(directory, temporary, split.name, EPERM);
    ::close(directory);
    return Replacement::WriteInPlace;
  }
  int error = writeAllToDescriptor(*fd, contents);
  if (error == 0 && ::fsync(*fd) != 0) error = errno;
  error = finishTemporary(directory, temporary, split.name, closeChecked(*fd, error));
  // The rename itself is made durable by flushing the folder (not every file system can: EINVAL).
  if (error == 0 && ::fsync(directory) != 0 && errno != EINVAL) error = errno;
  ::close(directory);
  if (error != 0) return tl::unexpected(error);
  return Replacement::Done;
}

// A regular file or a new one: replaced, or written in place when it has several hard links (a
// rename would split them) or cannot be replaced as it is.
int writeRegularFile(const std::string& target, const struct stat* existing, std::string_view contents) {
  if (existing != nullptr && existing->st_nlink > 1) return writeInPlace(target, contents);
  const auto replaced = replaceThroughTemporary(target, existing, contents);
  if (!replaced) return replaced.error();
  return *replaced == Replacement::WriteInPlace ? writeInPlace(target, contents) : 0;
}

}  // namespace

int lockFile(int fd, int operation) {
  for (int waited = 0;; waited += kLockPollMilliseconds) {
    if (::flock(fd, operation | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (waited >= kLockWaitMilliseconds) return EWOULDBLOCK;
    const timespec pause{0, kLockPollMilliseconds * 1000000L};
    ::nanosleep(&pause, nullptr);
  }
}

tl::expected<void, FileError> writeOutputFile(const std::string& path, std::string_view contents,
                                              const OutputFileOptions& options) {
  const WriteSignalsHeldBack heldBack;
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return failed(path, errno);
  if (exists && !S_ISREG(info.st_mode)) {
    // Devices, FIFOs and sockets are opened through the path as given: a link such as
    // /dev/fd/63 leads to a pipe that has no path of its own.
    if (auto refused = refusal(path, path, &info, options)) return tl::unexpected(*refused);
    if (const int error = writeDirectly(path, S_ISFIFO(info.st_mode), contents)) return failed(path, error);
    return {};
  }
  const auto followed = followLinks(path);
  if (!followed) return failed(path, followed.error());
  // A file reached through /proc (such as standard output redirected to a file) is written in
  // place through the path as given: the process that opened it keeps writing to the same file,
  // which may even have no name any more.
  if (followed->throughOpenFile && !exists) return failed(path, ENOENT);
  const std::string& target = followed->throughOpenFile ? path : followed->path;
  if (auto refused = refusal(path, target, exists ? &info : nullptr, options)) return tl::unexpected(*refused);
  const int error = followed->throughOpenFile ? writeInPlace(path, contents)
                                              : writeRegularFile(target, exists ? &info : nullptr, contents);
  if (error != 0) return failed(path, error);
  return {};
}

OutputTarget outputTarget(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return OutputTarget::File;
  struct stat standardOutput;
  if (::fstat(STDOUT_FILENO, &standardOutput) == 0 && sameFile(info, standardOutput)) return OutputTarget::StandardOutput;
  if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return OutputTarget::Stream;
  return OutputTarget::File;
}

}  // namespace platform
