#pragma once
// Shared by the POSIX sources of this folder only.
#include <string_view>

namespace platform {

// write(2) until every byte is out (a write may take only part of them, or be interrupted by a
// signal): 0, or the errno of the write that failed.
int writeAllToDescriptor(int fd, std::string_view bytes);

}  // namespace platform
