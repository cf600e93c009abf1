#pragma once
// Process-wide copies of the run's switches, the executable's directory and what the sky view
// shows. The run computes its values first and passes them down as arguments; these copies are
// set in one place (publishRunState in run_sequence.cpp), just before the sky view starts, and
// only src/app includes this header.
#include <string>

extern bool debug;        // --debug: extra "(Debug) " lines and fixed notation
extern bool graphics;     // --graphics: open the sky view at the end of the run
extern bool itIsDaytime;  // local clock hour within 06:00..17:59, chooses the sky colours
extern std::string thePath;  // directory of the running executable, no trailing separator

// The Sun's and the Moon's azimuth (degrees from North through East) and altitude (degrees).
extern float sunHorX, sunHorY, moonHorX, moonHorY;
// The Moon's phase (fraction of the synodic month since new moon), illuminated fraction, and age
// in days.
extern float moonPhase, moonIllumination, moonAge;
