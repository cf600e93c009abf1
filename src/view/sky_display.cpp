#include "view/sky_display.h"

#if defined(_WIN32) || defined(__APPLE__)

bool graphicalDisplayAvailable(std::string&) { return true; }

#else

#include <X11/Xlib.h>

#include "platform/platform.h"

bool graphicalDisplayAvailable(std::string& reason) {
  const auto name = platform::environmentVariable("DISPLAY");
  if (!name || name->empty()) {
    reason = "no graphical display (the DISPLAY variable is not set)";
    return false;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    reason = "cannot connect to the X display \"" + *name + "\"";
    return false;
  }
  XCloseDisplay(display);
  return true;
}

#endif
