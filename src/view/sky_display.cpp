#include "view/sky_display.h"

#if defined(_WIN32) || defined(__APPLE__)

DisplayConnection::~DisplayConnection() = default;

bool DisplayConnection::open(std::string&) { return true; }

#else

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/platform.h"
#include "view/sky_notices.h"

namespace {

// Xlib calls this when a connection breaks (the server ended or was killed) and ends the process
// after it; its own handler prints a terse line and exits with status 1.
int reportLostConnection(Display*) {
  std::cerr << "The sky view window lost its connection to the X display.\n";
  printGraphicsNotices();
  std::_Exit(255);
}

}  // namespace

DisplayConnection::~DisplayConnection() {
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

bool DisplayConnection::open(std::string& reason) {
  const auto name = platform::environmentVariable("DISPLAY");
  if (!name || name->empty()) {
    reason = "no graphical display (the DISPLAY variable is not set)";
    return false;
  }
  constexpr int attempts = 5;
  for (int attempt = 1; attempt <= attempts && display_ == nullptr; ++attempt) {
    if (attempt > 1) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    display_ = XOpenDisplay(nullptr);
  }
  if (display_ == nullptr) {
    reason = "cannot connect to the X display \"" + *name + "\"";
    return false;
  }
  XSetIOErrorHandler(reportLostConnection);
  return true;
}

#endif
