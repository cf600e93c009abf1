/*
 * Turns the sky inputs into command-line words and back. Writer and parser agree by position
 * alone, so a value added or moved in one must change in the other, in the count and in the usage
 * text. The optional angle goes last, so the number of words is enough to tell whether it is
 * there.
 */
#include "view/sky_view_arguments.h"

#include <charconv>
#include <cmath>

namespace {

// Words without the angle, and so also the index of the angle when a tenth word follows.
constexpr std::size_t argumentCount = 9;

std::string floatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  return std::string(buffer, result.ptr);
}

// Stopping short of the end, as in "1.5x", is a refusal, and so is empty text; isfinite is needed
// because from_chars accepts "inf" and "nan".
bool readFloat(const std::string& text, float& value) {
  float parsed = 0.0f;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, parsed);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

const char* skyViewProgramName() {
#ifdef _WIN32
  return "velkaris-sky.exe";
#else
  return "velkaris-sky";
#endif
}

std::vector<std::string> skyViewArguments(const SkyViewInputs& inputs, const std::string& imageDirectory) {
  std::vector<std::string> arguments = {
      floatText(inputs.sunAzimuth),   floatText(inputs.sunAltitude), floatText(inputs.moonAzimuth),
      floatText(inputs.moonAltitude), floatText(inputs.moonPhase),   floatText(inputs.moonIllumination),
      inputs.daytime ? "1" : "0",     floatText(inputs.moonAge),     imageDirectory};
  if (inputs.moonZenithBrightLimb) arguments.push_back(floatText(*inputs.moonZenithBrightLimb));
  return arguments;
}

bool parseSkyViewArguments(const std::vector<std::string>& arguments, SkyViewInputs& inputs,
                           std::string& imageDirectory) {
  if (arguments.size() != argumentCount && arguments.size() != argumentCount + 1) return false;
  // Filled aside and copied out after the last check, so a refusal midway cannot leave the caller
  // with half-read values.
  SkyViewInputs read;
  float* const numbers[] = {&read.sunAzimuth, &read.sunAltitude,  &read.moonAzimuth,
                            &read.moonAltitude, &read.moonPhase, &read.moonIllumination};
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    if (!readFloat(arguments[i], *numbers[i])) return false;
  }
  if (arguments[6] != "0" && arguments[6] != "1") return false;
  read.daytime = arguments[6] == "1";
  if (!readFloat(arguments[7], read.moonAge)) return false;
  if (arguments.size() > argumentCount) {
    float angle = 0.0f;
    if (!readFloat(arguments[argumentCount], angle)) return false;
    read.moonZenithBrightLimb = angle;
  }
  inputs = read;
  imageDirectory = arguments[8];
  return true;
}

const char* skyViewArgumentsUsage() {
  return "sunAzimuth sunAltitude moonAzimuth moonAltitude moonPhase moonIllumination daytime(0|1) "
         "moonAge imageDirectory [moonZenithBrightLimb]";
}
