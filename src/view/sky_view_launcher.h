#pragma once
// The sky view as the console program sees it. The window itself runs in the companion
// executable velkaris-sky next to this one, so a console run never loads the graphics libraries.
#include <optional>
#include <string>

// Shows the Sun and the Moon at their azimuth and altitude (degrees) over a day or night sky band,
// with the moon picture for `moonAge` (days since new moon) turned so that its lit edge points
// to `moonZenithBrightLimb` when given (SkyViewInputs), and returns when the window is
// closed. Starts programDirectory + separator + "velkaris-sky" and waits for it. Returns 0 after
// the window was closed; -1 when the window cannot be shown (no companion in this build, no
// display, no font).
int showMoonSunPos(float sunAzimuth, float sunAltitude, float moonAzimuth, float moonAltitude, float moonPhase,
                   float moonIllumination, bool daytime, float moonAge, const std::string& programDirectory,
                   std::optional<float> moonZenithBrightLimb = std::nullopt);
