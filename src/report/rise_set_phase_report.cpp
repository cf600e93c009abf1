/*
 * Computes the Moon's phase data and the rises and sets of Moon and Sun around one moment, then
 * writes them as text blocks. computeRiseSetPhase gathers the values without output, and
 * moonRiseSetPhase hands them to theMoonPhase and writeRiseSetBlock. One block writer serves both
 * bodies, with a RiseSetTexts table supplying wording and layout. Times become zone text in
 * formatTimeDynamic, and the output goes through writeFormatted or writeText.
 */
#include "report/rise_set_phase_report.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>
#include <vector>

#include "calculators/moon_rise.h"
#include "calculators/sun_rise.h"
#include "location/civil_time.h"

// These reach writeFormatted as runtime formats, so the conversions must match the arguments in
// writeRiseSetBlock by hand: a string and two doubles for the heading, an integer for the "No
// moon" lines, a string and a double for rise and set. The %.24s limit leaves a 19-character time
// text whole.
const RiseSetTexts kMoonRiseSetTexts{
    "Moon rise/set nearest %.24s for latitude %f longitude %f:\n",
    "\tNo moon rise or set during preceding %d hours\n",
    "\tNo moon rise or set during succeeding %d hours\n",
    "\tMoon rise at %.24s, Azimuth %.2f\n",
    "\tMoon set at  %.24s, Azimuth %.2f\n",
    "Moon visible.\n",
    "Moon not visible.\n",
};

// Initialised by position, so the order must stay that of the RiseSetTexts members.
const RiseSetTexts kSunRiseSetTexts{
    "Sun rise/set nearest %.24s for latitude %f longitude %f:\n",
    "\tNo sun rise or set during preceding %d hours\n",
    "\tNo sun rise or set during succeeding %d hours\n",
    "\tSun rise at %.24s, Azimuth %.2f\n",
    "\tSun set at  %.24s, Azimuth %.2f\n",
    "Sun visible.\n",
    "Sun not visible.\n",
};

namespace {

// printf-style output to a stream: formatted into a buffer, then written as raw characters, so
// neither the stream's number format nor its field width changes the text.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void writeFormatted(std::ostream& out, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  // The measuring pass uses up the first argument list, so the second pass needs its own copy,
  // taken beforehand.
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  // Zero means empty text and a negative length a formatting error; both write nothing.
  if (length > 0) {
    // The extra byte holds the terminator that vsnprintf adds; the write below leaves it out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    out.write(buffer.data(), length);
  }
  va_end(again);
}

void writeText(std::ostream& out, std::string_view text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::string formatTimeDynamic(const std::int64_t& moment, const Zone& zone) {
  const auto local = zone.civilRecord(moment);
  return local ? formatTime(*local) : kUnknownTimeText;
}

RiseSetPhaseValues computeRiseSetPhase(const Coordinates& observer, std::int64_t moment) {
  RiseSetPhaseValues values;
  values.moon.calculate(moment);
  MoonRise moon;
  moon.calculate(observer.latitude, observer.longitude, moment);
  // Only the RiseSetRecord part is kept; the calculator itself ends with this function.
  values.moonRiseSet = moon;
  SunRise sun;
  sun.calculate(observer.latitude, observer.longitude, moment);
  values.sunRiseSet = sun;
  return values;
}

void writeRiseSetBlock(const RiseSetRecord& record, const RiseSetTexts& texts, const Coordinates& observer,
                       const Zone& zone, std::ostream& out) {
  const std::int64_t q = record.searchTime;
  const auto timeText = [&](std::int64_t moment) { return formatTimeDynamic(moment, zone); };
  // The comparisons are strict on both sides, and an event that was not found is in neither list,
  // whatever its moment field holds.
  const bool riseBefore = record.riseFound && record.riseMoment < q;
  const bool setBefore = record.setFound && record.setMoment < q;
  const bool riseAfter = record.riseFound && record.riseMoment > q;
  const bool setAfter = record.setFound && record.setMoment > q;

  writeFormatted(out, texts.heading, timeText(q).c_str(), observer.latitude, observer.longitude);
  writeText(out, "Preceding event: ");
  // A recorded event at the search time itself is listed nowhere but still counts as an event.
  if ((!record.riseFound || record.riseMoment > q) && (!record.setFound || record.setMoment > q))
    writeFormatted(out, texts.noneBefore, kRiseSetHalfWindowHours);
  // Rise comes before set by layout, not by time: a set 8 hours back still prints below a rise 3
  // hours back.
  if (riseBefore) writeFormatted(out, texts.riseLine, timeText(record.riseMoment).c_str(), double{record.riseAzimuth});
  if (setBefore) writeFormatted(out, texts.setLine, timeText(record.setMoment).c_str(), double{record.setAzimuth});
  writeText(out, "Succeeding event: ");
  // An event not found counts as absent. With a rise 2 hours before q and no set found, this line
  // prints, while the one for the preceding hours does not.
  if ((!record.riseFound || record.riseMoment < q) && (!record.setFound || record.setMoment < q))
    writeFormatted(out, texts.noneAfter, kRiseSetHalfWindowHours);
  if (riseAfter) writeFormatted(out, texts.riseLine, timeText(record.riseMoment).c_str(), double{record.riseAzimuth});
  if (setAfter) writeFormatted(out, texts.setLine, timeText(record.setMoment).c_str(), double{record.setAzimuth});
  writeText(out, record.visible ? texts.visible : texts.notVisible);
}

void theMoonPhase(const MoonPhaseFXP& moon, std::int64_t moment, const Zone& zone, std::ostream& out) {
  // Ends without a newline; the next format begins with one.
  writeFormatted(out, "Time:\t\t\t%s", formatTimeDynamic(moment, zone).c_str());
  writeFormatted(out,
                 "\nJulian Day:\t\t%.2f\nPhase:\t\t\t%.2f\nAge:\t\t\t%.2f\nIllumination Fraction:\t%.2f\n"
                 "Distance:\t\t%.2f earth radii\nEcliptic Latitude:\t%.2f\nEcliptic Longitude:\t%.2f\n",
                 moon.dayNumber, moon.phase, moon.age, moon.illuminationFraction, moon.distance,
                 moon.eclipticLatitude, moon.eclipticLongitude);
  writeFormatted(out, "Lunar Phase:\t\t%s\n", moon.phaseName);
  writeFormatted(out, "Lunar Zodiac Transit:\t%s\n", moon.zodiacName);
}

void moonRiseSetPhase(const RiseSetPhaseValues& values, const Coordinates& observer, std::int64_t moment,
                      const Zone& zone, std::ostream& out) {
  writeText(out, "---------------------------------------- Moon Phase ---------------------------------------\n");
  // The moment only labels the block here, so it must be the one the values were computed for.
  theMoonPhase(values.moon, moment, zone, out);
  writeText(out, "---------------------------------------- Moon Rise ----------------------------------------\n");
  writeRiseSetBlock(values.moonRiseSet, kMoonRiseSetTexts, observer, zone, out);
  writeText(out, "---------------------------------------- Sun Rise -----------------------------------------\n");
  writeRiseSetBlock(values.sunRiseSet, kSunRiseSetTexts, observer, zone, out);
  writeText(out, "---------------------------------------- ---- ---- ----------------------------------------\n");
}
