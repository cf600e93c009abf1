/*
 * Looks for the companion beside the program, hands it the values as arguments and blocks until it
 * ends, passing on what runAndWait returns.
 */
#include "view/sky_view_launcher.h"

#include <cstdio>
#include <iostream>

#include "platform/platform.h"
#include "view/sky_pictures_dir.h"
#include "view/sky_view_arguments.h"

int showMoonSunPos(float sunAzimuth, float sunAltitude, float moonAzimuth, float moonAltitude, float moonPhase,
                   float moonIllumination, bool daytime, float moonAge, const std::string& programDirectory,
                   std::optional<float> moonZenithBrightLimb) {
  const std::string companion = programDirectory + platform::pathSeparator() + skyViewProgramName();
  if (!platform::fileExists(companion)) {
    std::cerr << "This build has no sky view window (" << companion << " is missing)." << std::endl;
    return -1;
  }
  // Filled by position, so the order must follow the fields of SkyViewInputs: two swapped floats
  // would still compile and only move the discs.
  const SkyViewInputs inputs{sunAzimuth, sunAltitude, moonAzimuth, moonAltitude, moonPhase, moonIllumination,
                             daytime,    moonAge,     moonZenithBrightLimb};
  // The companion shares the standard streams: whatever this process has buffered goes first.
  std::cout.flush();
  std::fflush(stdout);
  return platform::runAndWait(companion, skyViewArguments(inputs, skyPictureDirectory(programDirectory)));
}
