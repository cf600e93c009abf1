#pragma once
// An environment variable changed for one test and put back as it was afterwards (POSIX). TZ
// takes effect again through tzset once it is put back.
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

class ScopedEnvironment {
 public:
  // Keeps the variable's value for the end, and leaves it as it is.
  explicit ScopedEnvironment(const char* name) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
  }
  // Keeps the variable's value for the end, and sets it (clears it for nullptr).
  ScopedEnvironment(const char* name, const char* value) : ScopedEnvironment(name) { set(value); }
  ~ScopedEnvironment() {
    set(old_ ? old_->c_str() : nullptr);
    ::tzset();
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  // Sets the variable, or clears it for nullptr.
  void set(const char* value) const {
    if (value != nullptr) {
      ::setenv(name_, value, 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};
