#pragma once
// The sky view window, drawn with SFML: part of the velkaris-sky companion only.
#include <string>

#include "view/sky_scene.h"

// Opens the 800 × 600 window "Velkaris Positions" and draws the scene at up to 60 frames per
// second until a close event (the window's close button, or the window manager's close request)
// arrives; other events, key presses and resizing included, are ignored. The pictures are read
// from imageDirectory + separator + "images". Returns 0 after the window was closed, -1 (with a
// message on standard error, followed by the graphics library's notices that explain it) when the
// font cannot be loaded or no window can be opened. A missing picture is not fatal: its disc is
// drawn in its fill colour alone, and the library's reason is shown. Expects
// collectGraphicsNotices() to have been called.
int runSkyWindow(const SkyScene& scene, const std::string& imageDirectory);
