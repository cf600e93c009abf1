#pragma once
// The command line between the console program and its window companion (velkaris-sky): the
// eight values of SkyViewInputs and the directory holding images/, in a fixed order. Numbers are
// written in their shortest exact form, so the companion reads back the very same floats.
#include <string>
#include <vector>

#include "view/sky_scene.h"

// Name of the companion executable: "velkaris-sky", with ".exe" on Windows.
const char* skyViewProgramName();

// sun azimuth, sun altitude, moon azimuth, moon altitude, moon phase, moon illumination,
// daytime ("1" or "0"), moon age, image directory; then, when the inputs hold it, the Moon's
// zenith bright-limb angle.
std::vector<std::string> skyViewArguments(const SkyViewInputs& inputs, const std::string& imageDirectory);

// Reads what skyViewArguments wrote (9 arguments, or 10 with the bright-limb angle). False
// (outputs untouched) when the count is wrong, a number
// is not wholly a finite decimal number, or the flag is neither "0" nor "1".
bool parseSkyViewArguments(const std::vector<std::string>& arguments, SkyViewInputs& inputs,
                           std::string& imageDirectory);

// One line naming the arguments, for the companion's usage message.
const char* skyViewArgumentsUsage();
