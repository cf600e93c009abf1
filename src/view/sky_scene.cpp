#include "view/sky_scene.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr SkyColour dayTop{160, 230, 255}, dayHorizon{30, 100, 130}, dayGround{100, 100, 100};
constexpr SkyColour nightTop{25, 25, 112}, nightHorizon{65, 105, 225}, nightGround{0, 0, 0};
constexpr SkyColour white{255, 255, 255}, yellow{255, 255, 0};
constexpr float bandBottom = 310.0f;

// Truncation toward zero, as a C cast does, but defined for every double: values beyond the int
// range saturate and NaN gives 0 (a plain cast of those is undefined behaviour).
int truncateToInt(double value) {
  // Tested first because NaN fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

int skyX(float azimuthDegrees) {
  // No wrap is applied: an azimuth of 360 gives 800, the right edge, not 0.
  return truncateToInt(static_cast<double>(azimuthDegrees) / 360.0 * windowWidth);
}

int skyY(float altitudeDegrees) {
  // Altitude 45 gives (1 - 135 / 180) × 600 = 150; pixels grow downwards, hence the subtraction
  // from 1.
  return truncateToInt((1.0 - (90.0 + static_cast<double>(altitudeDegrees)) / 180.0) * windowHeight);
}

int moonPictureNumber(float moonAgeDays) {
  // Neighbouring ranges overlap, so the upward order decides: age 1.5 fits 1 and 2 and gives 1,
  // age 2.0 gives 2.
  for (int n = 1; n < moonPictureCount; ++n) {
    if (static_cast<float>(n - 1) <= moonAgeDays && moonAgeDays < static_cast<float>(n + 1)) return n;
  }
  // Negative ages and NaN match no range either and end here.
  return moonPictureCount;
}

SkyColour moonFillColour(float illumination) {
  const float f = 255.0f * illumination;
  const auto dim = [f](std::uint8_t c) {
    // Illumination 0.5 makes f 127.5, so a channel of 255 becomes 127.5 and is cut to 127.
    const float scaled = static_cast<float>(c) * f / 255.0f;
    // Clamped below as well as above: a negative value must not wrap round to a bright channel.
    return static_cast<std::uint8_t>(std::clamp(truncateToInt(scaled), 0, 255));
  };
  return {dim(white.r), dim(white.g), dim(white.b), 255};
}

float moonPictureRotation(float moonAgeDays, std::optional<float> zenithBrightLimb) {
  if (!zenithBrightLimb) return 0.0f;
  constexpr float halfSynodicMonthDays = 29.530588853f / 2.0f;
  const float drawnLitSide = moonAgeDays >= 0.0f && moonAgeDays < halfSynodicMonthDays ? 270.0f : 90.0f;
  // Counted to the left is counterclockwise on the screen: turn clockwise by the difference.
  const float turn = std::fmod(drawnLitSide - *zenithBrightLimb, 360.0f);
  return turn < 0.0f ? turn + 360.0f : turn;
}

SkyScene placeSkyScene(const SkyViewInputs& inputs) {
  const SkyColour& top = inputs.daytime ? dayTop : nightTop;
  const SkyColour& horizon = inputs.daytime ? dayHorizon : nightHorizon;
  const SkyColour& ground = inputs.daytime ? dayGround : nightGround;
  const float right = static_cast<float>(windowWidth);

  SkyScene scene;
  scene.band = {{{{0.0f, 0.0f}, top},
                 {{right, 0.0f}, top},
                 {{0.0f, bandBottom}, horizon},
                 {{right, bandBottom}, horizon},
                 {{0.0f, bandBottom}, ground},
                 {{right, bandBottom}, ground}}};
  scene.sunX = skyX(inputs.sunAzimuth);
  scene.sunY = skyY(inputs.sunAltitude);
  scene.moonX = skyX(inputs.moonAzimuth);
  scene.moonY = skyY(inputs.moonAltitude);
  scene.sunFill = yellow;
  scene.moonFill = moonFillColour(inputs.moonIllumination);
  scene.moonPicture = moonPictureNumber(inputs.moonAge);
  scene.moonRotation = moonPictureRotation(inputs.moonAge, inputs.moonZenithBrightLimb);
  scene.labels = {{{"South", {370.0f, 10.0f}}, {"Horizon", {365.0f, 300.0f}}}};
  return scene;
}
