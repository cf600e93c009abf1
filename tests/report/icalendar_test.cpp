// The iCalendar writer: line folding and CR LF, text escaping, UTC date-times, UIDs that stay the
// same for the same phase event, the calendar's text, and the calendar read back by
// python3-icalendar, an independent parser.
#include "report/icalendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "location/zone.h"
#include "platform/platform.h"
#include "report/calendar_entries.h"
#include "report/moon_phase_calendar_sample.h"
#include "needs_tool.h"

namespace {

using icalendar::Entry;
using Type = almanac::EventKind;

Instant atJdUtc(double jdUtc) { return Instant::fromJdUtc(jdUtc); }

// The physical lines of a text whose lines end with CR LF; a last line without one is kept too.
std::vector<std::string> physicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // The condition both finds the next CR LF and stores where it is, and the step skips its two
  // characters. A text that ends with CR LF leaves begin at its size, so no empty last line is
  // added.
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

// A UTF-8 continuation byte has 10 as its top two bits. In the two-octet C3 A9, A9 masked with C0
// gives 80 and matches, while the lead byte C3 gives C0 and does not.
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Folded text as RFC 5545 wants it: only CR LF line ends, the last one included, no line over 75
// octets, and no line that starts inside a UTF-8 sequence (after a continuation line's space).
void expectFoldedLines(const std::string& text) {
  // Shorter text would make size() - 2 wrap around. A failure here leaves only this helper, and
  // the calling test goes on.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (const std::string& line : physicalLines(text)) {
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare CR or LF in " << line;
    // Searching backwards from position 0 can match only at position 0, so this asks whether the
    // line begins with a space. That space belongs to the fold, and the character check starts
    // after it.
    const std::size_t first = line.rfind(' ', 0) == 0 ? 1 : 0;
    if (first < line.size()) {
      EXPECT_FALSE(isUtf8Continuation(line[first])) << "line starts inside a character: " << line;
    }
  }
}

// The content lines of folded text: each line that starts with a space continues the one before.
std::vector<std::string> contentLines(const std::string& text) {
  std::vector<std::string> lines;
  for (const std::string& line : physicalLines(text)) {
    // A leading space on the very first line has nothing to continue, so that line is kept whole
    // as a content line.
    if (line.rfind(' ', 0) == 0 && !lines.empty()) {
      // Only the fold's one space is dropped, so a space of the text itself that lands just after
      // a fold survives.
      lines.back() += line.substr(1);
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

std::string repeat(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

TEST(ICalendarFold, FoldsAt75OctetsWithoutCuttingACharacter) {
  const std::string a74(74, 'a'), a73(73, 'a');
  const std::string eAcute = "\xC3\xA9", moonFace = "\xF0\x9F\x8C\x95", fullMoonKanji = "\xE6\xBA\x80";
  struct Case {
    const char* label;
    std::string line;
    std::string folded;
  };
  // The limit counts octets, with the continuation's space included and CR LF left out. So 200
  // letters split as 75 + 74 + 51. A two-octet character after 74 letters would end at octet 76
  // and moves down whole, while 25 characters of three octets make exactly 75 and stay.
  const Case cases[] = {
      {"short", "SUMMARY:Full Moon", "SUMMARY:Full Moon\r\n"},
      {"75 octets fit", std::string(75, 'a'), std::string(75, 'a') + "\r\n"},
      {"76 octets fold once", std::string(76, 'a'), std::string(75, 'a') + "\r\n a\r\n"},
      {"continuations hold 74 octets after the space", std::string(200, 'a'),
       std::string(75, 'a') + "\r\n " + a74 + "\r\n " + std::string(51, 'a') + "\r\n"},
      {"two-octet character across octet 75 moves whole", a74 + eAcute + "b", a74 + "\r\n " + eAcute + "b\r\n"},
      {"four-octet character across octet 75 moves whole", a73 + moonFace, a73 + "\r\n " + moonFace + "\r\n"},
      {"three-octet characters filling the line exactly", repeat(fullMoonKanji, 30),
       repeat(fullMoonKanji, 25) + "\r\n " + repeat(fullMoonKanji, 5) + "\r\n"},
      {"continuation line: 74 octets then the character", "X" + a74 + a73 + eAcute,
       "X" + a74 + "\r\n " + a73 + "\r\n " + eAcute + "\r\n"},
  };
  for (const Case& c : cases) {
    const std::string folded = icalendar::foldContentLine(c.line);
    EXPECT_EQ(folded, c.folded) << c.label;
    expectFoldedLines(folded);
    // Unfolding has to give back the input as a single content line, so a fold may neither lose
    // nor add an octet.
    EXPECT_EQ(contentLines(folded), std::vector<std::string>{c.line}) << c.label;
  }
}

TEST(ICalendarFold, MixedLongTextInEveryLengthKeepsItsForm) {
  // Every cut position against characters of one to four octets.
  const std::string mixed = "a\xC3\xA9\xE6\xBA\x80\xF0\x9F\x8C\x95";
  for (std::size_t length = 60; length < 260; ++length) {
    std::string line = "DESCRIPTION:";
    while (line.size() < length) line += mixed;
    const std::string folded = icalendar::foldContentLine(line);
    expectFoldedLines(folded);
    EXPECT_EQ(contentLines(folded), std::vector<std::string>{line}) << length;
  }
}

TEST(ICalendarText, EscapesBackslashSemicolonCommaAndLineEnds) {
  // Each backslash is doubled again by the C++ literals. A backslash followed by the letter n gets
  // its backslash doubled, which keeps it distinct from a real line end, written as one backslash
  // and n. CR LF counts as one line end, and a lone CR or LF as one each.
  const std::pair<std::string, std::string> cases[] = {
      {"Full Moon", "Full Moon"},
      {"a,b;c\\d", "a\\,b\\;c\\\\d"},
      {"\\n is not a line end", "\\\\n is not a line end"},
      {"one\ntwo", "one\\ntwo"},
      {"one\r\ntwo", "one\\ntwo"},
      {"one\rtwo\n\n", "one\\ntwo\\n\\n"},
      {"16:53:11.6 \"quoted\" \xC3\xBC", "16:53:11.6 \"quoted\" \xC3\xBC"},  // colon and quotes stay in TEXT
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(icalendar::escapeText(text), escaped) << text;
}

TEST(ICalendarDateTime, UtcDateTimeOfUnixSeconds) {
  // The form has four digits for the year, so the range runs from the first second of year 0 to
  // the last second of 9999. The second case, -1, needs the day and year to borrow downwards
  // rather than round towards zero.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "19700101T000000Z"},
      {-1, "19691231T235959Z"},
      {951782400, "20000229T000000Z"},
      {1716472392, "20240523T135312Z"},
      {-62167219200, "00000101T000000Z"},
      {-62135596800, "00010101T000000Z"},
      {253402300799, "99991231T235959Z"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(icalendar::utcDateTime(seconds), text) << seconds;
  // One second outside either end is refused, not written with a sign or a fifth digit.
  EXPECT_THROW(icalendar::utcDateTime(-62167219201), std::out_of_range);
  EXPECT_THROW(icalendar::utcDateTime(253402300800), std::out_of_range);
}

TEST(ICalendarUid, LunationNumbersOfMeeus) {
  struct Case {
    Type type;
    double jd;
    const char* uid;
  };
  // The number counts lunations from the new moon of 6 January 2000, with .25, .50 and .75 added
  // for first quarter, full moon and last quarter. Below zero the fraction is still added: the
  // first quarter of December 1999 is -1 + 0.25 = -0.75. The double hyphen is the separator
  // followed by the minus sign.
  const Case cases[] = {
      {Type::NewMoon, 2443192.65118, "moon-phase--283.00@velkaris"},     // Meeus example 49.a, 1977 Feb 18
      {Type::LastQuarter, 2467636.49186, "moon-phase-544.75@velkaris"},  // Meeus example 49.b, 2044 Jan
      {Type::NewMoon, 2451550.26, "moon-phase-0.00@velkaris"},           // 2000 Jan 6
      {Type::FirstQuarter, 2451528.0, "moon-phase--0.75@velkaris"},      // 1999 Dec 15
      {Type::FullMoon, Instant::fromUnixSecondsUtc(1716472391.6).jdUtc(), "moon-phase-301.50@velkaris"},
  };
  for (const Case& c : cases) EXPECT_EQ(icalendar::phaseEventUid(c.type, atJdUtc(c.jd)), c.uid) << c.jd;
  // An event that is not one of the four phases has no lunation number, so it is refused.
  EXPECT_THROW(icalendar::phaseEventUid(Type::Sunrise, atJdUtc(2451550.26)), std::invalid_argument);
}

TEST(ICalendarUid, SameEventKeepsItsUidOtherEventsDiffer) {
  // Two runs compute an event's instant a few milliseconds or a second apart, and a later
  // algorithm may move it by minutes; the true phase is never more than about a day from its mean.
  const Instant fullMoon = Instant::fromUnixSecondsUtc(1716472391.6);
  const std::string uid = icalendar::phaseEventUid(Type::FullMoon, fullMoon);
  // The largest shifts are a day either way, small against the 29.53 days to the next full moon,
  // so the number must stay at 301.50.
  for (const double shiftSeconds : {0.004, -0.004, 0.5, -0.5, 1.0, -1.0, 600.0, -3600.0, 86400.0, -86400.0}) {
    EXPECT_EQ(icalendar::phaseEventUid(Type::FullMoon, fullMoon.plusSeconds(shiftSeconds)), uid) << shiftSeconds;
  }
  // One lunation on or back moves the number by 1, and about a quarter of one, 7.4 days, moves it
  // by 0.25 together with the kind: 301.50 becomes 301.75 or 301.25.
  const auto days = [&](double n) { return fullMoon.plusSeconds(n * 86400.0); };
  EXPECT_EQ(icalendar::phaseEventUid(Type::FullMoon, days(29.53)), "moon-phase-302.50@velkaris");
  EXPECT_EQ(icalendar::phaseEventUid(Type::FullMoon, days(-29.53)), "moon-phase-300.50@velkaris");
  EXPECT_EQ(icalendar::phaseEventUid(Type::LastQuarter, days(7.4)), "moon-phase-301.75@velkaris");
  EXPECT_EQ(icalendar::phaseEventUid(Type::FirstQuarter, days(-7.4)), "moon-phase-301.25@velkaris");
}

TEST(ICalendarUid, EventsOfOneKindInOneMinuteKeepUidsOfTheirOwn) {
  // Two chosen altitudes a few seconds apart (--altitude 10,10.02) cross in the same minute.
  const Instant at = Instant::fromUnixSecondsUtc(1782000000.0);
  std::vector<almanac::SkyEvent> events;
  for (const double level : {10.0, 10.02}) {
    almanac::Event event(Type::AltitudeRising, at.plusSeconds(level == 10.0 ? 0.0 : 5.0));
    event.altitudeDeg = level;
    events.push_back(almanac::SkyEvent{event});
  }
  // An exact copy of the first event, so neither its time nor its altitude can tell the two apart.
  events.push_back(events.front());  // and a third of the same minute
  const auto entries = eventCalendarEntries(events, Zone::fixedOffset("utc", 0), Coordinates{52.37, 4.89});
  ASSERT_EQ(entries.size(), 3u);
  // The first event of a minute keeps the plain UID. Later ones get a counter in list order,
  // starting at 2, placed before the @, which is why the stem is cut there.
  EXPECT_EQ(entries[0].uid, icalendar::placeEventUid(events[0].event, 52.37, 4.89));
  const std::string stem = entries[0].uid.substr(0, entries[0].uid.rfind('@'));
  EXPECT_EQ(entries[1].uid, stem + "-2@velkaris");
  EXPECT_EQ(entries[2].uid, stem + "-3@velkaris");
}

TEST(ICalendarDocument, WholeTextOfACalendarWithOneEvent) {
  // The start is rounded to the whole second, 1716472391.6 to 1716472392, which is 13:53:12 UTC.
  // The description keeps its own local time with tenths, and gets only its comma, semicolon and
  // backslash escaped.
  const std::vector<Entry> events = {sample::entry(Type::FullMoon, 1716472391.6, "16:53:11.6, asia/kuwait; C:\\moon")};
  // Comparing the whole text fixes the order of the properties as well as their values, so adding
  // or moving a property means changing this string.
  EXPECT_EQ(icalendar::moonPhaseCalendar(events, sample::kStampUnixSeconds, "1.1.0"),
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//Velkaris//Velkaris 1.1.0//EN\r\n"
            "CALSCALE:GREGORIAN\r\n"
            "X-WR-CALNAME:Velkaris moon phases\r\n"
            "BEGIN:VEVENT\r\n"
            "UID:moon-phase-301.50@velkaris\r\n"
            "DTSTAMP:20240501T180000Z\r\n"
            "DTSTART:20240523T135312Z\r\n"
            "DURATION:PT0S\r\n"
            "SUMMARY:Full Moon\r\n"
            "DESCRIPTION:16:53:11.6\\, asia/kuwait\\; C:\\\\moon\r\n"
            "TRANSP:TRANSPARENT\r\n"
            "END:VEVENT\r\n"
            "END:VCALENDAR\r\n");
}

TEST(ICalendarDocument, EventsInOrderWithStartsRoundedAndEveryLineFolded) {
  std::vector<Entry> events;
  std::string expectedStarts;
  for (const sample::Event& e : sample::mayOf2024()) {
    events.push_back(e.entry);
    // Starts are gathered in the order the events are passed in, so the one comparison below
    // checks order, count and rounding together.
    expectedStarts += "DTSTART:" + icalendar::utcDateTime(e.startUnixSeconds) + "\n";
  }
  // The rounding carries into the next day, month and year.
  events.push_back(sample::entry(Type::NewMoon, 1735689599.6, ""));  // 2024-12-31 23:59:59.6
  expectedStarts += "DTSTART:20250101T000000Z\n";

  const std::string calendar = icalendar::moonPhaseCalendar(events, sample::kStampUnixSeconds, "1.1.0");
  expectFoldedLines(calendar);
  // Searching unfolded lines lets a long property be found as one string, wherever the folds fell.
  const std::vector<std::string> lines = contentLines(calendar);
  std::string starts;
  for (const std::string& line : lines) {
    if (line.rfind("DTSTART:", 0) == 0) starts += line + "\n";
  }
  EXPECT_EQ(starts, expectedStarts);
  const std::string longDescription = "DESCRIPTION:" + icalendar::escapeText(sample::mayOf2024()[3].entry.description);
  // Two physical lines hold at most 75 + 74 = 149 octets of content, so anything over 150 needs a
  // third. This keeps the sample long enough to test repeated folding.
  ASSERT_GT(longDescription.size(), 2 * 75u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), longDescription), lines.end()) << calendar;
}

TEST(ICalendarDocument, RefusesWhatACalendarCannotHold) {
  const double fullMoon = 1716472391.6;
  const double year10000 = 253402300800.0;  // 10000-01-01 00:00 UTC
  struct Case {
    const char* label;
    Entry entry;
    bool outOfRange;  // otherwise invalid_argument
  };
  // The limits apply to the rounded second: -62167219200.6 rounds to -62167219201, one second
  // before year 0. The year 10000 case is the first second past the other end.
  const Case cases[] = {
      {"not a phase", sample::entry(Type::Sunrise, fullMoon, ""), false},
      {"year 10000", sample::entry(Type::NewMoon, year10000, ""), true},
      {"year -1", sample::entry(Type::NewMoon, -62167219200.6, ""), true},
  };
  // An instant that is not a number is refused before it can reach a calendar.
  EXPECT_THROW(Instant::fromUnixSecondsUtc(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
  for (const Case& c : cases) {
    // A valid event stands before the bad one, so the call has to refuse the whole calendar and
    // not just leave out an entry.
    const std::vector<Entry> events = {sample::entry(Type::FullMoon, fullMoon, ""), c.entry};
    if (c.outOfRange) {
      // Both exception types derive from std::logic_error but not from each other, so neither
      // check accepts the other's error.
      EXPECT_THROW(icalendar::moonPhaseCalendar(events, sample::kStampUnixSeconds, "1.1.0"), std::out_of_range)
          << c.label;
    } else {
      EXPECT_THROW(icalendar::moonPhaseCalendar(events, sample::kStampUnixSeconds, "1.1.0"), std::invalid_argument)
          << c.label;
    }
  }
  // The last second of 9999 still fits, and so does a stamp of 0.
  EXPECT_NO_THROW(icalendar::moonPhaseCalendar({sample::entry(Type::FullMoon, year10000 - 1.0, "")}, 0, "1.1.0"));
}

TEST(ICalendarDocument, PythonICalendarReadsEveryEvent) {
  const std::string python = "/usr/bin/python3";
  if (!platform::fileExists(python)) VELKARIS_SKIP_WITHOUT_TOOL(python << " is not installed");
  std::string pattern = (std::filesystem::temp_directory_path() / "velkaris-ical-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so the directory's path may be taken from
  // pattern only after this call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path directory = pattern;
  const std::string calendarPath = (directory / "phases.ics").string();
  const std::string readPath = (directory / "read.txt").string();
  std::vector<Entry> events;
  // The expected text ends each field with 0x1F and each record with 0x1E. Descriptions may then
  // hold commas or colons without being mistaken for separators. The first record holds the
  // product identifier alone.
  std::string expected = "-//Velkaris//Velkaris 1.1.0//EN\x1f\x1e";
  for (const sample::Event& e : sample::mayOf2024()) {
    events.push_back(e.entry);
    // The literal is split before 0:00:00 because a hex escape takes in every hex digit that
    // follows, and \x1f0 would be read as one number.
    expected += std::string(e.uid) + "\x1f" + std::to_string(e.startUnixSeconds) + " UTC\x1f" + "0:00:00\x1f" +
                e.summary + "\x1f" + e.entry.description + "\x1f\x1e";
  }
  ASSERT_EQ(platform::replaceFileAtomically(
                calendarPath, icalendar::moonPhaseCalendar(events, sample::kStampUnixSeconds, "1.1.0")),
            std::nullopt);

  const int status = platform::runAndWait(python, {VELKARIS_PYTHON_CALENDAR_READER, calendarPath, readPath});
  // Binary mode keeps the bytes as the reader wrote them. If it wrote no file, the result is an
  // empty string, and the status checks below come before any comparison.
  std::ifstream in(readPath, std::ios::binary);
  const std::string read(std::istreambuf_iterator<char>(in), {});
  // The directory goes as soon as the result is in memory, because the skip and the assertion
  // below can both leave the test early.
  std::filesystem::remove_all(directory);
  // Status 77 is how the reader reports that its module is not installed. It has to be handled
  // before the check for 0, which would turn a missing tool into a failure.
  if (status == 77) VELKARIS_SKIP_WITHOUT_TOOL("python3-icalendar is not installed");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(read, expected);
}

}  // namespace
