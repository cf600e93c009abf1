/*
 * Derives both Julian Days from one Unix count: seconds to calendar record, then jdUtc, then jdTt.
 */
#include "location/instant.h"

#include "ephemeris/AADynamicalTime.h"
#include "location/civil_time.h"

Instant Instant::fromUnixSecondsUtc(std::int64_t unixSecondsUtc) {
  Instant instant;
  instant.unixSecondsUtc = unixSecondsUtc;
  instant.jdUtc = GregorianToJD(utcRecordFromMoment(unixSecondsUtc));
  instant.jdTt = CAADynamicalTime::UTC2TT(instant.jdUtc);
  return instant;
}
