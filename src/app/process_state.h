#pragma once
// Values shared across the run: switches set by the options, the executable's directory, and
// what the reports leave for the sky view.
#include <string>

extern bool debug;        // --debug: extra "(Debug) " lines and fixed notation
extern bool graphics;     // --graphics: open the sky view at the end of the run
extern bool itIsDaytime;  // local clock hour within 06:00..17:59, chooses the sky colours
extern std::string thePath;  // directory of the running executable, no trailing separator

// Left by the position report: azimuth (degrees from North through East) and altitude (degrees).
extern float sunHorX, sunHorY, moonHorX, moonHorY;
// Left by the rise, set and phase report: phase (fraction of the synodic month since new moon),
// illuminated fraction, and age in days.
extern float moonPhase, moonIllumination, moonAge;
