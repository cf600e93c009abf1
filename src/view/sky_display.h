#pragma once
// Whether a window can be opened at all. The graphics library ends the process when it cannot
// reach an X display, so the view asks first.
#include <string>

// True when a graphical display is reachable; otherwise false with the reason in `reason`.
bool graphicalDisplayAvailable(std::string& reason);
