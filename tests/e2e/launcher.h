#pragma once
// Launchers of a ProgramSandbox's program (VELKARIS_E2E_LAUNCHER) set for a scope, and the one
// that runs it as an ordinary user: nobody, through setpriv, which only root may do.
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/scoped_environment.h"

constexpr uid_t kNobody = 65534;  // nobody / nogroup
// The launcher's words that start the program as nobody.
inline const std::string kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";

// Why the program cannot be run as nobody here, or an empty text.
inline std::string nobodyUnavailable() {
  if (::geteuid() != 0) return "needs root to start the program as nobody";
  if (std::getenv("VELKARIS_E2E_LAUNCHER") != nullptr) return "the program already runs under a launcher";
  if (std::system("setpriv --version >/dev/null 2>&1") != 0) return "setpriv is missing";
  return "";
}

// VELKARIS_E2E_LAUNCHER for the object's lifetime: the words before the launcher already set (an
// emulator such as qemu-aarch64-static), which is put back afterwards.
class Launcher {
 public:
  explicit Launcher(const std::string& words) : launcher_("VELKARIS_E2E_LAUNCHER") {
    const char* old = std::getenv("VELKARIS_E2E_LAUNCHER");
    const std::string launcher = words + (words.empty() || !old ? "" : " ") + (old ? old : "");
    if (!launcher.empty()) launcher_.set(launcher.c_str());
  }

 private:
  ScopedEnvironment launcher_;
};
