#pragma once
// Where the sky view puts things: the sky band's vertices and colours, the two discs' pixel
// positions, the moon picture and the moon disc's colour. Plain values, no graphics library, so
// the layout is computed (and tested) apart from the window that draws it.
#include <array>
#include <cstdint>
#include <optional>

// The window's size in pixels; the sky mapping scales by the same two numbers.
inline constexpr int windowWidth = 800;
inline constexpr int windowHeight = 600;

inline constexpr float sunDiscRadius = 30.0f;   // pixels
inline constexpr float moonDiscRadius = 20.0f;  // pixels
inline constexpr unsigned discPointCount = 30;
inline constexpr unsigned labelCharacterSize = 30;
inline constexpr unsigned frameRateLimit = 60;
inline constexpr const char* skyWindowTitle = "Velkaris Positions";

// The moon pictures are numbered 1 (youngest Moon) to 25 (oldest).
inline constexpr int moonPictureCount = 25;

// What the view is given. Angles in degrees; azimuth from the North through the East.
struct SkyViewInputs {
  float sunAzimuth = 0.0f;
  float sunAltitude = 0.0f;
  float moonAzimuth = 0.0f;
  float moonAltitude = 0.0f;
  float moonPhase = 0.0f;         // fraction of the synodic month; carried along, not drawn
  float moonIllumination = 0.0f;  // illuminated fraction 0..1, dims the moon disc
  bool daytime = false;           // day or night colours of the sky band
  float moonAge = 0.0f;           // days since new moon, chooses the moon picture
  // Where the Moon's lit edge points as the observer sees it: degrees from the top of the disc
  // (the zenith side) counted to the left, 90 the left, 270 the right. The picture is turned to
  // it; without it the picture is shown as drawn (north up, a waxing Moon lit on the right).
  std::optional<float> moonZenithBrightLimb = std::nullopt;
};

struct SkyColour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const SkyColour&, const SkyColour&) = default;
};

struct SkyPoint {
  float x = 0.0f, y = 0.0f;
  friend bool operator==(const SkyPoint&, const SkyPoint&) = default;
};

struct SkyBandVertex {
  SkyPoint position;
  SkyColour colour;
};

struct SkyLabel {
  const char* text;
  SkyPoint position;  // top-left corner of the text
};

struct SkyScene {
  // Triangle strip: vertices 0-3 are the band from y = 0 down to y = 310 with a vertical
  // gradient; vertices 4 and 5 lie on its lower edge and cover nothing.
  std::array<SkyBandVertex, 6> band;
  // Top-left corners of the discs' bounding squares, in window pixels.
  int sunX = 0, sunY = 0, moonX = 0, moonY = 0;
  SkyColour sunFill;   // tints the sun picture
  SkyColour moonFill;  // white dimmed by the illuminated fraction
  int moonPicture = 1;
  float moonRotation = 0.0f;  // degrees clockwise on the screen, about the moon disc's centre
  std::array<SkyLabel, 2> labels;  // "South" and "Horizon", white
};

// Horizontal pixel of an azimuth: (int)(azimuth / 360 × 800) in double precision, truncated
// toward zero. North at x = 0, East at 200, South at 400, West at 600.
int skyX(float azimuthDegrees);

// Vertical pixel of an altitude: (int)((1 − (90 + altitude) / 180) × 600) in double precision,
// truncated toward zero. Zenith at y = 0, horizon at 300, nadir at 600.
int skyY(float altitudeDegrees);

// The moon picture for an age in days: the first n of 1..24 with n − 1 ≤ age < n + 1, else 25.
// So picture 1 covers ages 0 to 2, picture k (2..24) the day from k to k + 1, picture 25 the rest.
int moonPictureNumber(float moonAgeDays);

// White (255, 255, 255) with each channel c replaced by min((int)(c × f / 255), 255),
// f = 255 × illumination, in single precision, truncated; alpha 255.
SkyColour moonFillColour(float illumination);

// The turn of the moon picture that brings its lit edge to `zenithBrightLimb`, degrees clockwise
// on the screen, 0 <= value < 360: the pictures of the first half of the synodic month are lit on
// the right (270), the others on the left (90). 0 without an angle.
float moonPictureRotation(float moonAgeDays, std::optional<float> zenithBrightLimb);

SkyScene placeSkyScene(const SkyViewInputs& inputs);
