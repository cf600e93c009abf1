#pragma once
// The reading end of a FIFO for tests that write to one: opened at once (without waiting for a
// writer), so that a writer that opens without waiting finds a reader, and read on a thread of its
// own until the writer closes its end.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

class FifoReader {
 public:
  explicit FifoReader(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (fd_ >= 0) thread_ = std::thread([this] { readUntilTheWriterCloses(); });
  }
  ~FifoReader() { finish(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool opened() const { return fd_ >= 0; }

  // Waits for the writer to close its end (at most kWaitMilliseconds without a byte) and gives
  // what was read.
  std::string finish() {
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return text_;
  }

 private:
  static constexpr int kWaitMilliseconds = 20000;

  // On Linux, poll(2) on a FIFO reports nothing until a writer has come (then data) and gone (then
  // POLLHUP, and read gives 0).
  void readUntilTheWriterCloses() {
    char buffer[1 << 16];
    for (;;) {
      pollfd ready{fd_, POLLIN, 0};
      const int count = ::poll(&ready, 1, kWaitMilliseconds);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return;
      const ssize_t bytes = ::read(fd_, buffer, sizeof buffer);
      if (bytes > 0) {
        text_.append(buffer, static_cast<std::size_t>(bytes));
      } else if (bytes == 0 || (errno != EAGAIN && errno != EINTR)) {
        return;
      }
    }
  }

  int fd_;
  std::thread thread_;
  std::string text_;
};
