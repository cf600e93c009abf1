// The calendar read back by libical, an independent parser: it parses without errors, passes
// libical's checks of how often each property may occur, and gives back every event.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <string>
#include <vector>

#include "report/icalendar.h"
#include "report/moon_phase_calendar_sample.h"

namespace {

TEST(ICalendarLibical, ReadsEveryEventOfAPublishedCalendar) {
  std::vector<icalendar::Entry> events;
  for (const sample::Event& e : sample::mayOf2024()) events.push_back(e.entry);
  const std::string text = icalendar::moonPhaseCalendar(events, sample::kStampUnixSeconds, "1.1.0");

  const std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(icalparser_parse_string(text.c_str()),
                                                                           icalcomponent_free);
  ASSERT_NE(calendar, nullptr);
  ASSERT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0) << icalcomponent_as_ical_string(calendar.get());
  // Properties that may occur once at most (UID, DTSTART, DTSTAMP, DURATION, ...); libical notes
  // each one repeated as an X-LIC-ERROR property. The required ones are read below.
  icalrestriction_check(calendar.get());
  EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0) << icalcomponent_as_ical_string(calendar.get());
  EXPECT_STREQ(icalproperty_get_prodid(icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY)),
               "-//Velkaris//Velkaris 1.1.0//EN");

  const std::vector<sample::Event> expected = sample::mayOf2024();
  ASSERT_EQ(icalcomponent_count_components(calendar.get(), ICAL_VEVENT_COMPONENT), static_cast<int>(expected.size()));
  icaltimezone* utc = icaltimezone_get_utc_timezone();
  std::size_t i = 0;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
       event != nullptr; event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++i) {
    const sample::Event& want = expected[i];
    EXPECT_STREQ(icalcomponent_get_uid(event), want.uid);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(icaltime_is_utc(start)) << want.uid;
    EXPECT_EQ(icaltime_as_timet_with_zone(start, utc), want.startUnixSeconds) << want.uid;
    EXPECT_EQ(icaltime_as_timet_with_zone(icalcomponent_get_dtstamp(event), utc), sample::kStampUnixSeconds);
    EXPECT_EQ(icaldurationtype_as_int(icalcomponent_get_duration(event)), 0) << want.uid;
    EXPECT_STREQ(icalcomponent_get_summary(event), want.summary);
    const char* description = icalcomponent_get_description(event);
    EXPECT_EQ(description == nullptr ? std::string() : std::string(description), want.entry.description);
  }
}

}  // namespace
