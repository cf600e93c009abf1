/*
 * Defaults that stand until publishRunState overwrites them for the sky view.
 */
#include "app/process_state.h"

bool debug = false;
bool graphics = false;
bool itIsDaytime = false;
std::string thePath;

float sunHorX = 0.0f, sunHorY = 0.0f, moonHorX = 0.0f, moonHorY = 0.0f;
float moonPhase = 1.0f, moonIllumination = 1.0f, moonAge = 14.0f;
