#pragma once
// Shared by the POSIX sources of this folder only.
#include <string_view>

namespace platform {

// write(2) until every byte is out (a write may take only part of them, or be interrupted by a
// signal): 0, or the errno of the write that failed.
int writeAllToDescriptor(int fd, std::string_view bytes);

// Takes the advisory lock of an open file (flock, LOCK_SH or LOCK_EX), waiting up to ten seconds
// for another process that holds it: a file written in place is written under the exclusive lock
// and read under the shared one, so a reader never sees half of a save. 0, or the error
// (EWOULDBLOCK when the wait ran out). The lock goes with the descriptor's close.
int lockFile(int fd, int operation);

}  // namespace platform
