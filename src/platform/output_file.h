#pragma once
// Writing an output file the way a careful Unix tool does, one rule for every file the program
// writes. The result is a kind and the system's facts; the words shown to the user are chosen by
// the caller.
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace platform {

// Why a file was not written.
enum class FileErrorKind {
  PermissionDenied,     // the user may not write the file, or create one in its folder (EACCES, EPERM)
  IsADirectory,         // the path, after symbolic links, is a folder
  IsTheProgramItself,   // the running executable
  IsAvoided,            // one of OutputFileOptions::avoid (such as the parameter file)
  UnsupportedFileType,  // a block device, or a file type that is neither written nor replaced
  NoReader,             // a FIFO without a reader (ENXIO), or whose reader went away (EPIPE)
  NoSpace,              // the device or the user's quota is full (ENOSPC, EDQUOT)
  NameTooLong,          // a component or the whole path is too long (ENAMETOOLONG)
  NoSuchDirectory,      // the folder of the path does not exist (ENOENT, ENOTDIR)
  NotWritable,          // a read-only file system (EROFS), a busy program file (ETXTBSY)
  Other,                // anything else; `reason` says what
};

struct FileError {
  FileErrorKind kind;
  std::string path;    // the path as the caller gave it
  std::string reason;  // the system's wording of systemError; empty for the program's own refusals
  int systemError;     // errno (POSIX) or GetLastError (Windows); 0 for the program's own refusals
};

struct OutputFileOptions {
  // Files that must not be written (refused with IsAvoided): the same file, whatever the path
  // that names it (links, "./", another spelling).
  std::vector<std::string> avoid;
};

// Writes `contents` to `path` (UTF-8), byte for byte.
//
// POSIX:
// - A path that does not exist, or a regular file, is replaced atomically: the bytes go to a
//   temporary file ".velkaris-XXXXXX" in the same folder (a short name of its own, so a target
//   name of 255 bytes works), are flushed with fsync, and the file is renamed over the target and
//   the folder flushed. The replacement keeps the file's mode, and its owner and group (root
//   always; another user tries the group and keeps what it may).
// - A regular file the user may not write (access(2), as the shell's `>` decides) is refused with
//   PermissionDenied; root passes, as with `>`, so root replaces a file of mode 0444.
// - A regular file that cannot be replaced without changing it otherwise is written in place: a
//   file with several hard links (a rename would split them), a file whose owner or group the new
//   file could not keep (an ordinary user writing another user's file), and a file whose folder
//   the user may not write. The bytes are first written whole to a trial temporary file (in the
//   file's folder, else in $TMPDIR or /tmp), so a full disk or the file-size limit fails there and
//   leaves the file as it was; then they are copied in under the file's exclusive advisory lock
//   (flock; readRegularFile takes it shared), its new size reserved before the first byte where
//   the file system can, so concurrent saves never mix and a reader sees one whole text.
// - SIGPIPE and SIGXFSZ are held back during the write: a reader that goes away and the
//   file-size limit (RLIMIT_FSIZE) are failures with their reason ("File too large"), not the end
//   of the process.
// - A symbolic link is followed (the whole chain, relative targets from the link's folder) and
//   its target written by these rules; the link stays. A dangling link creates its target when the
//   target's folder exists.
// - A character device, a FIFO or a socket is opened and written directly, as `tee` does: a FIFO
//   without a reader fails at once (NoReader), SIGPIPE is held back so a reader that goes away
//   gives NoReader, and every write and the close are checked (/dev/full gives NoSpace).
// - A folder, the program's own executable, a block device and the files of `options.avoid` are
//   refused without writing.
// - SIGINT, SIGTERM or SIGHUP during the write remove the temporary file, then end the process as
//   the signal would (a disposition other than the default one is left alone). Temporary files of
//   this program older than a day, owned by the user, are removed from the folder on each save.
//   Saves are not made from several threads at once.
//
// Windows: a temporary file in the same folder replaced over the target with MoveFileEx; a folder,
// the program itself and `options.avoid` are refused as above.
tl::expected<void, FileError> writeOutputFile(const std::string& path, std::string_view contents,
                                              const OutputFileOptions& options = {});

// What an output path names, for the caller's choice of order before the file is written.
enum class OutputTarget {
  File,            // a regular file, a path that does not exist yet, or anything writeOutputFile refuses
  Stream,          // a character device, a FIFO or a socket (written directly, as it comes)
  StandardOutput,  // the very file of this process's standard output (/dev/stdout, or its file by name)
};
// POSIX: the path after links, compared with standard output by device and inode. Windows: File.
OutputTarget outputTarget(const std::string& path);

// The prefix of the temporary files' names (".velkaris-"), for tests and cleaners.
inline constexpr std::string_view kTemporaryFilePrefix = ".velkaris-";

}  // namespace platform
