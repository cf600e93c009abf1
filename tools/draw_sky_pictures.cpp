// Draws the sky view's pictures into the directory given as the only argument:
//   theSun.png            the solar disc with limb darkening;
//   moonT1.png..moonT25   a grey Moon with its larger maria, lit for the age each picture stands
//                         for (1 the youngest, 25 the oldest), as seen from the northern hemisphere
//                         (north up, a waxing Moon lit on the right), with a soft terminator.
// Run at build time; the pictures are not kept in the repository.
#include <SFML/Graphics/Image.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned pictureSize = 128;  // pixels; shown on discs 60 and 40 pixels across
constexpr double pi = 3.14159265358979323846;
constexpr double synodicMonthDays = 29.530588853;

double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

sf::Uint8 channel(double value) { return static_cast<sf::Uint8>(std::lround(std::clamp(value, 0.0, 255.0))); }

// A point of the picture as a point of the unit disc (x right, y down) and the disc's coverage
// of that pixel (0 outside, 1 inside, in between over the one-pixel rim) for a smooth edge.
struct DiscPoint {
  double x, y, coverage;
};

DiscPoint discPoint(unsigned column, unsigned row) {
  const double radius = pictureSize / 2.0;
  const double x = (column + 0.5 - radius) / radius, y = (row + 0.5 - radius) / radius;
  const double distancePixels = std::sqrt(x * x + y * y) * radius;
  return {x, y, std::clamp(radius - distancePixels + 0.5, 0.0, 1.0)};
}

// Limb darkening, linear law I(mu) = 1 - u (1 - mu), mu the cosine of the angle between the line
// of sight and the surface normal; u larger for blue than for red light (about 0.5 to 0.8 in the
// visible, Cox, Allen's Astrophysical Quantities, 14.7).
sf::Image drawSun() {
  const double base[3] = {255.0, 246.0, 226.0};
  const double u[3] = {0.50, 0.60, 0.75};
  sf::Image image;
  image.create(pictureSize, pictureSize, sf::Color::Transparent);
  for (unsigned row = 0; row < pictureSize; ++row) {
    for (unsigned column = 0; column < pictureSize; ++column) {
      const DiscPoint p = discPoint(column, row);
      if (p.coverage <= 0.0) continue;
      const double mu = std::sqrt(std::max(0.0, 1.0 - p.x * p.x - p.y * p.y));
      double rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = base[c] * (1.0 - u[c] * (1.0 - mu));
      image.setPixel(column, row, sf::Color(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), channel(255.0 * p.coverage)));
    }
  }
  return image;
}

// The larger maria as ellipses on the disc facing the Earth: centre and half-axes in disc radii.
struct Mare {
  double x, y, halfWidth, halfHeight;
};
constexpr Mare maria[] = {
    {-0.58, -0.05, 0.26, 0.45},  // Oceanus Procellarum
    {-0.30, -0.45, 0.26, 0.20},  // Mare Imbrium
    {0.00, -0.74, 0.38, 0.07},   // Mare Frigoris
    {0.20, -0.40, 0.15, 0.14},   // Mare Serenitatis
    {0.38, -0.10, 0.21, 0.16},   // Mare Tranquillitatis
    {0.72, -0.30, 0.10, 0.09},   // Mare Crisium
    {0.60, 0.16, 0.10, 0.15},    // Mare Fecunditatis
    {0.40, 0.38, 0.09, 0.10},    // Mare Nectaris
    {-0.20, 0.40, 0.18, 0.12},   // Mare Nubium
    {-0.50, 0.52, 0.12, 0.09},   // Mare Humorum
};

// Albedo of the Moon's near side at a disc point: highland grey, darker inside the maria with
// soft shores, and a little fixed mottling so the surface is not flat.
double moonAlbedo(double x, double y) {
  double albedo = 0.78;
  for (const Mare& mare : maria) {
    const double dx = (x - mare.x) / mare.halfWidth, dy = (y - mare.y) / mare.halfHeight;
    const double inside = 1.0 - smoothstep(0.7, 1.15, std::sqrt(dx * dx + dy * dy));
    albedo = std::min(albedo, 0.78 - 0.30 * inside);
  }
  const double mottling = 0.012 * (std::sin(21.0 * x + 8.0 * y) + std::sin(17.0 * y - 11.0 * x + 1.3) +
                                   std::sin(29.0 * x * y + 2.1));
  return albedo + mottling;
}

// Picture n stands for the middle of the ages it is chosen for: 0..2 days for picture 1, n..n+1
// for pictures 2 to 24, and 25 days to the end of the synodic month for picture 25.
double pictureAgeDays(int n) {
  if (n == 1) return 1.0;
  if (n == 25) return (25.0 + synodicMonthDays) / 2.0;
  return n + 0.5;
}

// The Sun's direction seen from the Moon, in the frame of the picture (x right, y down, z toward
// the observer), for an elongation of 360° × age / synodic month: behind the Moon at new moon,
// to the right (west in the sky, northern hemisphere) at first quarter, behind the observer at full
// moon. The lit side is where the surface normal points toward the Sun; the terminator is blurred
// over a few percent of the radius.
sf::Image drawMoon(int n) {
  const double elongation = 2.0 * pi * pictureAgeDays(n) / synodicMonthDays;
  const double sunX = std::sin(elongation), sunZ = -std::cos(elongation);
  const double darkSide = 16.0;  // faint, so the unlit disc still stands out from a night sky
  sf::Image image;
  image.create(pictureSize, pictureSize, sf::Color::Transparent);
  for (unsigned row = 0; row < pictureSize; ++row) {
    for (unsigned column = 0; column < pictureSize; ++column) {
      const DiscPoint p = discPoint(column, row);
      if (p.coverage <= 0.0) continue;
      const double z = std::sqrt(std::max(0.0, 1.0 - p.x * p.x - p.y * p.y));
      const double light = smoothstep(-0.06, 0.08, p.x * sunX + z * sunZ);
      const double grey = darkSide + (255.0 * moonAlbedo(p.x, p.y) - darkSide) * light;
      image.setPixel(column, row, sf::Color(channel(grey), channel(grey), channel(grey), channel(255.0 * p.coverage)));
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: draw_sky_pictures <output directory>\n");
    return 1;
  }
  const std::string directory = argv[1];
  if (!drawSun().saveToFile(directory + "/theSun.png")) return 1;
  for (int n = 1; n <= 25; ++n) {
    if (!drawMoon(n).saveToFile(directory + "/moonT" + std::to_string(n) + ".png")) return 1;
  }
  return 0;
}
