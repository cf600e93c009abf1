#pragma once
// The Moon's perigees and apogees: the instants at which the distance between the centres of the
// Earth and the Moon is least and greatest in each anomalistic month, with the distance.
//
// Theory: CAAElpMpp02::Distance, the geometric distance of the lunar theory ELP/MPP02 (Chapront
// & Francou 2003, DE405 constants), evaluated at TT.
//
// Method: the mean instants of Meeus chapter 50 (50.1, k whole for a perigee, k + 0.5 for an
// apogee) as first guesses; the true extremum lies within about 3 days of them (the periodic
// terms of Meeus's Table 50.A reach 2.6 days), so the distance is sampled daily over 4 days
// either side, and the extreme sample's neighbourhood is searched by golden section down to 10 s
// of TT (the distance changes by less than a metre in that time). Instants are turned to UTC by Instant::fromJdTt.
//
// "Supermoon": a new or full moon whose instant lies within 24 hours of a perigee. Peers
// disagree on the word (R. Nolle, 1979: a new or full moon within 90% of the Moon's closest
// approach in its orbit; others a full moon nearer than 360,000 km); this program says only the
// plain fact of the 24 hours. The phase and its instant are those of CAAPrecisePhases, as every
// list of phases shows them.
#include <optional>
#include <vector>

#include "almanac/events.h"
#include "location/instant.h"

namespace almanac {

// The hours within which a new or full moon makes a perigee's "supermoon".
inline constexpr double kSupermoonWindowHours = 24.0;

struct LunarApsis {
  Event event;        // kind MoonPerigee or MoonApogee, at the extremum (UTC)
  double distanceKm;  // Earth-Moon centre distance then, km
  // For a perigee: the new or full moon within kSupermoonWindowHours of it, if any.
  std::optional<Event> supermoonPhase;
};

// The perigees and apogees at instants from `start` up to, not including, `end`, in time order.
// Throws std::invalid_argument unless start <= end.
std::vector<LunarApsis> lunarApsides(const Instant& start, const Instant& end);

}  // namespace almanac
