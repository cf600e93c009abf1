#pragma once
// Eclipses of the Moon, and eclipses of the Sun as seen from the observer's place.
//
// Places: the apparent geocentric places of the Sun and the Moon of span_places.h (VSOP87D and
// ELP/MPP02, IAU 2006 precession, IAU 1980 nutation, aberration and light time), at TT from
// UTC; the observer at sea level on the reference ellipsoid (Meeus chapter 11), the
// Earth's rotation from CAASidereal with UT1 taken as UTC. Radii:
// - the Earth's equatorial radius a = 6378.14 km (the unit of the vectors);
// - the Sun's radius from its semidiameter at 1 au, 959.63" (696,000 km), as the Astronomical
//   Almanac;
// - the Moon, by the conventions of the published canons (Espenak and Meeus, "Five Millennium
//   Canon of Solar Eclipses", NASA 2006): k = 0.2725076 Earth radii (1738.1 km, the mean limb)
//   for the penumbral and umbral contacts of the Moon and the first and last contacts of the
//   Sun; k = 0.2722810 (1736.7 km, the mean of the limb's valleys) for the second and third
//   contacts of a solar eclipse, which set whether the place sees it total or annular and for
//   how long.
//
// Candidates: the mean new and full moons of Meeus 49.1; the argument of latitude F there
// (Meeus chapter 54) rules out any eclipse where |sin F| > 0.36. Each candidate is searched over
// one day either side of its mean instant.
//
// Lunar eclipses (geocentric shadow geometry, the approach of Meeus chapter 54 computed from the
// theories): the Moon's centre at angular distance m from the shadow's axis (the antisolar
// point); the radii of the umbra and the penumbra at the Moon's distance, seen from the Earth's
// centre, by Danjon's rule, which the Astronomical Almanac has used since 2006:
//   umbra = 1.01 x pi_M + pi_S - s_S,  penumbra = 1.01 x pi_M + pi_S + s_S,
// pi_M and pi_S the horizontal parallaxes of the Moon and the Sun, s_S the Sun's semidiameter,
// and 1.01 = 1 + 1/85 - 1/594 (the Earth's radius enlarged by 1/85 for its atmosphere, less the
// flattening at the latitudes the shadow's edge passes). The greatest eclipse is the least m
// (golden section), the contacts where m equals penumbra + s_M, umbra + s_M, umbra - s_M (Brent's
// method), s_M the Moon's geocentric semidiameter; all to 1 ms. Magnitudes at the greatest
// eclipse: umbral (umbra + s_M - m) / 2 s_M, penumbral (penumbra + s_M - m) / 2 s_M (the umbral
// one negative for a penumbral eclipse).
//
// Solar eclipses at the place: the topocentric Sun and Moon, their angular separation d and
// semidiameters s (Sun) and m (Moon, of the mean limb), m' (of the central contacts). First and
// last contact where d = s + m; the central phase (total if m' > s, else annular) where
// d = |m' - s|; the maximum at the least d. Magnitude: the fraction of the Sun's diameter
// covered at maximum, (s + m - d) / 2s, and during a central phase the ratio m' / s;
// obscuration: the fraction of the Sun's disc covered at maximum (the area of the two discs'
// overlap). Where the eclipse is partial both stay below 1 (the two radii could otherwise make a
// place just outside a total path read 1.0004). An eclipse is listed when the Sun's centre
// stands above -50' (the sunrise altitude of almanac.h, geometric) at some moment between the
// contacts.
#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/events.h"
#include "location/coordinates.h"
#include "location/instant.h"

namespace almanac {

class ApparentPlaceTable;

// The radius of the Moon's mean limb, Earth radii, and the smaller one of the central contacts.
inline constexpr double kMoonMeanLimbRadius = 0.2725076;
inline constexpr double kMoonCentralContactRadius = 0.2722810;
// The Sun's semidiameter at 1 au, arcseconds.
inline constexpr double kSunSemidiameterAtOneAu = 959.63;

// The rule that sizes the Earth's shadow: the factor on the Moon's parallax, and the radii of the
// Sun and the Moon, km.
struct EarthShadowModel {
  double parallaxFactor;
  double sunRadiusKm;
  double moonRadiusKm;
};
// Danjon's rule, as above.
EarthShadowModel danjonShadow();

enum class LunarEclipseKind : std::uint8_t { Penumbral, Partial, Total };
enum class SolarEclipseKind : std::uint8_t { Partial, Annular, Total };
// Keys of documents: "penumbral", "partial", "total"; "partial", "annular", "total".
const char* lunarEclipseKindKey(LunarEclipseKind kind);
const char* solarEclipseKindKey(SolarEclipseKind kind);

struct LunarEclipse {
  LunarEclipseKind kind = LunarEclipseKind::Penumbral;
  Instant greatest;
  // Contacts, absent where the phase does not happen.
  std::optional<Instant> penumbralBegin;
  std::optional<Instant> partialBegin;
  std::optional<Instant> totalBegin;
  std::optional<Instant> totalEnd;
  std::optional<Instant> partialEnd;
  std::optional<Instant> penumbralEnd;
  double umbralMagnitude = 0.0;
  double penumbralMagnitude = 0.0;
  // The Moon above the horizon at the place at some moment of the umbral phase (of the
  // penumbral one for a penumbral eclipse): its upper limb above -34', geometric, the moonrise
  // definition of almanac.h.
  bool visible = false;
  // The contacts at which the Moon's upper limb stands below the moonrise altitude there.
  struct BelowHorizon {
    bool penumbralBegin = false, partialBegin = false, totalBegin = false;
    bool totalEnd = false, partialEnd = false, penumbralEnd = false;
  } moonBelowHorizon;

  // The lengths of the total phase and of the umbral (partial and total) phase, seconds; 0
  // where the phase does not happen.
  double totalDurationSeconds() const { return span(totalBegin, totalEnd); }
  double partialDurationSeconds() const { return span(partialBegin, partialEnd); }
  static double span(const std::optional<Instant>& from, const std::optional<Instant>& to) {
    return from && to ? to->unixSecondsReal() - from->unixSecondsReal() : 0.0;
  }
};

struct SolarEclipse {
  SolarEclipseKind kind = SolarEclipseKind::Partial;  // as seen from the place
  Instant maximum;
  Instant begin;  // first contact
  Instant end;    // last contact
  std::optional<Instant> centralBegin;  // second and third contact, for a total or annular phase
  std::optional<Instant> centralEnd;
  double magnitude = 0.0;
  double obscuration = 0.0;
  double sunAltitudeDeg = 0.0;  // at maximum, geometric
  double sunAzimuthDeg = 0.0;   // at maximum, from north through east
  // The contacts at which the Sun's upper limb stands below the sunrise altitude there.
  struct BelowHorizon {
    bool begin = false, centralBegin = false, centralEnd = false, end = false;
  } sunBelowHorizon;

  // The length of the total or annular phase seen from the place, seconds; 0 for a partial one.
  double centralDurationSeconds() const { return LunarEclipse::span(centralBegin, centralEnd); }
};

// A magnitude or obscuration as printed: three decimals, truncated (never rounded up, so that a
// partial eclipse never reads 1.000).
double truncatedToThousandths(double value);

// Lunar eclipses whose greatest eclipse lies from `start` up to, not including, `end`, in time
// order, by the shadow of `model` (Danjon's rule unless another is asked for, to compare with
// references that size the shadow otherwise). Throws std::invalid_argument unless start <= end
// and the observer's coordinates are finite with |latitude| <= 90.
std::vector<LunarEclipse> lunarEclipses(const Coordinates& observer, const Instant& start, const Instant& end);
std::vector<LunarEclipse> lunarEclipses(const Coordinates& observer, const Instant& start, const Instant& end,
                                        const EarthShadowModel& model);

// Solar eclipses seen from the place with the Sun up, whose maximum there lies from `start` up
// to, not including, `end`, in time order. Throws as above.
std::vector<SolarEclipse> solarEclipses(const Coordinates& observer, const Instant& start, const Instant& end);

// The same (Danjon's rule for the shadow) with the places of a table that covers the span, as
// the table of days has one: interpolated at daily nodes (within 0.07" of the theory, 0.15 s of
// a contact's time) instead of tabulated around each candidate; a candidate whose search reaches
// beyond the table gets its own places.
std::vector<LunarEclipse> lunarEclipses(const Coordinates& observer, const Instant& start, const Instant& end,
                                        const ApparentPlaceTable& table);
std::vector<SolarEclipse> solarEclipses(const Coordinates& observer, const Instant& start, const Instant& end,
                                        const ApparentPlaceTable& table);

// The fraction of the area of a disc of radius `sun` covered by a disc of radius `moon` whose
// centre lies `distance` away (any one unit), 0..1.
double discObscuration(double sun, double moon, double distance);

}  // namespace almanac
