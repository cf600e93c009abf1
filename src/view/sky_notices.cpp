#include "view/sky_notices.h"

#include <SFML/System/Err.hpp>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace {

// A stream buffer of fixed size: the abort handler writes it out with write(2) alone, without the
// allocations a string would need. When full, the older half is dropped.
class NoticeBuffer : public std::streambuf {
 public:
  const char* data() const { return text_; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (size_ == sizeof text_) {
      std::memmove(text_, text_ + sizeof text_ / 2, sizeof text_ / 2);
      size_ = sizeof text_ / 2;
    }
    text_[size_++] = traits_type::to_char_type(c);
    return c;
  }

 private:
  char text_[4096];
  std::size_t size_ = 0;
};

// Lives as long as the process: the library may write to its error stream until the very end.
NoticeBuffer* notices = nullptr;

void writeAll(const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, size);
    if (written <= 0) return;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

extern "C" void reportAbort(int) {
  static const char message[] = "The sky view window cannot be shown: the graphics library stopped the program.\n";
  writeAll(message, sizeof message - 1);
  if (notices != nullptr) writeAll(notices->data(), notices->size());
  ::_exit(255);
}

}  // namespace

void collectGraphicsNotices() {
  if (notices == nullptr) notices = new NoticeBuffer;
  sf::err().rdbuf(notices);
  std::signal(SIGABRT, reportAbort);
}

void printGraphicsNotices() {
  if (notices == nullptr) return;
  std::cerr.write(notices->data(), static_cast<std::streamsize>(notices->size()));
  std::cerr.flush();
  notices->clear();
}

void forgetGraphicsNotices() {
  if (notices != nullptr) notices->clear();
}
