#include "location/zone_rules.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "location/civil_time.h"

namespace {

constexpr std::int64_t kDay = 86400;

// ---- POSIX TZ rule text ----

// A cursor over a TZ rule text.
struct RuleText {
  std::string_view text;
  std::size_t at = 0;

  bool atEnd() const { return at == text.size(); }
  bool peek(char c) const { return at < text.size() && text[at] == c; }
  bool take(char c) {
    if (!peek(c)) return false;
    ++at;
    return true;
  }
  bool digitNext() const { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }

  // An unsigned number of at most `maxDigits` digits.
  std::optional<int> number(int maxDigits) {
    int value = 0, digits = 0;
    while (digits < maxDigits && digitNext()) {
      value = value * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits == 0 || digitNext()) return std::nullopt;
    return value;
  }

  // A zone name: three or more letters, or "<...>" with letters, digits, '+' and '-' inside.
  std::optional<std::string> name() {
    const std::size_t start = at;
    if (take('<')) {
      while (at < text.size() && text[at] != '>') {
        const char c = text[at];
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-';
        if (!allowed) return std::nullopt;
        ++at;
      }
      if (!take('>')) return std::nullopt;
      std::string quoted(text.substr(start + 1, at - start - 2));
      if (quoted.size() < 3) return std::nullopt;
      return quoted;
    }
    while (at < text.size() && ((text[at] >= 'A' && text[at] <= 'Z') || (text[at] >= 'a' && text[at] <= 'z'))) ++at;
    if (at - start < 3) return std::nullopt;
    return std::string(text.substr(start, at - start));
  }

  // [+-]hh[:mm[:ss]] in seconds, hours at most `maxHours`.
  std::optional<int> signedTime(int maxHours) {
    int sign = 1;
    if (take('-')) {
      sign = -1;
    } else {
      take('+');
    }
    const auto hours = number(3);
    if (!hours || *hours > maxHours) return std::nullopt;
    int seconds = *hours * 3600;
    if (take(':')) {
      const auto minutes = number(2);
      if (!minutes || *minutes > 59) return std::nullopt;
      seconds += *minutes * 60;
      if (take(':')) {
        const auto secs = number(2);
        if (!secs || *secs > 59) return std::nullopt;
        seconds += *secs;
      }
    }
    return sign * seconds;
  }

  // Jn, n or Mm.w.d, then an optional /time.
  std::optional<PosixZoneRule::Change> change() {
    using Kind = PosixZoneRule::Day::Kind;
    PosixZoneRule::Change result;
    if (take('J')) {
      const auto day = number(3);
      if (!day || *day < 1 || *day > 365) return std::nullopt;
      result.day = {Kind::Julian, *day, 0, 0};
    } else if (take('M')) {
      const auto month = number(2);
      if (!month || *month < 1 || *month > 12 || !take('.')) return std::nullopt;
      const auto week = number(1);
      if (!week || *week < 1 || *week > 5 || !take('.')) return std::nullopt;
      const auto weekday = number(1);
      if (!weekday || *weekday > 6) return std::nullopt;
      result.day = {Kind::MonthWeekDay, *weekday, *month, *week};
    } else {
      const auto day = number(3);
      if (!day || *day > 365) return std::nullopt;
      result.day = {Kind::ZeroBased, *day, 0, 0};
    }
    if (take('/')) {
      const auto time = signedTime(167);  // RFC 8536 3.3.1: -167..167 hours
      if (!time) return std::nullopt;
      result.localSeconds = *time;
    }
    return result;
  }
};

// Days since 1970-01-01 of the day of a change in `year`.
std::int64_t changeDay(const PosixZoneRule::Day& day, std::int64_t year) {
  using Kind = PosixZoneRule::Day::Kind;
  const std::int64_t newYear = daysFromCivil(year, 1, 1);
  switch (day.kind) {
    case Kind::Julian: return newYear + day.day - 1 + (isLeapYear(year) && day.day >= 60 ? 1 : 0);
    case Kind::ZeroBased: return newYear + day.day;
    case Kind::MonthWeekDay: break;
  }
  const std::int64_t first = daysFromCivil(year, day.month, 1);
  const std::int64_t next = first + daysInMonth(year, day.month);
  const int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday (4)
  std::int64_t result = first + (day.day - firstWeekday + 7) % 7 + 7 * (day.week - 1);
  while (result >= next) result -= 7;  // week 5: the last such weekday of the month
  return result;
}

// ---- TZif ----

// Big-endian reads over the file's bytes; every read is checked against the end.
struct ByteReader {
  std::string_view bytes;
  std::size_t at = 0;

  std::size_t left() const { return bytes.size() - at; }
  bool skip(std::uint64_t count) {
    if (count > left()) return false;
    at += static_cast<std::size_t>(count);
    return true;
  }
  std::uint64_t unsignedValue(int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at++]);
    return value;
  }
  std::int64_t signedValue(int size) {
    const std::uint64_t value = unsignedValue(size);
    if (size == 8) return static_cast<std::int64_t>(value);
    const std::uint64_t sign = std::uint64_t{1} << (8 * size - 1);
    return static_cast<std::int64_t>(value ^ sign) - static_cast<std::int64_t>(sign);
  }
};

constexpr std::size_t kHeaderBytes = 44;

struct Header {
  char version = 0;
  std::uint64_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;

  // The length of the data block that follows, with times of `timeSize` bytes.
  std::uint64_t dataBytes(int timeSize) const {
    return timecnt * (static_cast<std::uint64_t>(timeSize) + 1) + typecnt * 6 + charcnt +
           leapcnt * (static_cast<std::uint64_t>(timeSize) + 4) + isstdcnt + isutcnt;
  }
};

tl::expected<Header, std::string> readHeader(ByteReader& reader) {
  if (reader.left() < kHeaderBytes) return tl::unexpected(std::string("shorter than a zone file's header"));
  if (reader.bytes.substr(reader.at, 4) != "TZif") return tl::unexpected(std::string("not a compiled zone file"));
  Header header;
  header.version = reader.bytes[reader.at + 4];
  reader.skip(20);
  std::uint64_t* counts[] = {&header.isutcnt, &header.isstdcnt, &header.leapcnt, &header.timecnt, &header.typecnt, &header.charcnt};
  for (std::uint64_t* count : counts) *count = reader.unsignedValue(4);
  // RFC 8536 section 3.1: at least one type (indices are single bytes, so at most 256), at least
  // one abbreviation byte, and an indicator per type or none.
  if (header.typecnt == 0 || header.typecnt > 256) return tl::unexpected(std::string("bad number of local time types"));
  if (header.charcnt == 0) return tl::unexpected(std::string("no abbreviations"));
  if ((header.isutcnt != 0 && header.isutcnt != header.typecnt) || (header.isstdcnt != 0 && header.isstdcnt != header.typecnt)) {
    return tl::unexpected(std::string("bad number of indicators"));
  }
  return header;
}

}  // namespace

std::optional<PosixZoneRule> PosixZoneRule::parse(std::string_view text) {
  RuleText reader{text};
  PosixZoneRule rule;
  const auto standardName = reader.name();
  const auto standardWest = standardName ? reader.signedTime(24) : std::nullopt;
  if (!standardWest) return std::nullopt;
  rule.standardName = *standardName;
  rule.standardOffsetSeconds = -*standardWest;
  if (reader.atEnd()) return rule;
  const auto daylightName = reader.name();
  if (!daylightName) return std::nullopt;
  rule.daylightName = *daylightName;
  rule.daylightOffsetSeconds = rule.standardOffsetSeconds + 3600;
  if (!reader.atEnd() && !reader.peek(',')) {
    const auto daylightWest = reader.signedTime(24);
    if (!daylightWest) return std::nullopt;
    rule.daylightOffsetSeconds = -*daylightWest;
  }
  if (reader.atEnd()) {
    // No dates: the rules of the United States since 2007 (M3.2.0,M11.1.0), as the reference
    // implementation of the database takes them.
    rule.toDaylight = {{Day::Kind::MonthWeekDay, 0, 3, 2}, 7200};
    rule.toStandard = {{Day::Kind::MonthWeekDay, 0, 11, 1}, 7200};
    return rule;
  }
  if (!reader.take(',')) return std::nullopt;
  const auto toDaylight = reader.change();
  if (!toDaylight || !reader.take(',')) return std::nullopt;
  const auto toStandard = reader.change();
  if (!toStandard || !reader.atEnd()) return std::nullopt;
  rule.toDaylight = *toDaylight;
  rule.toStandard = *toStandard;
  return rule;
}

platform::ZoneState PosixZoneRule::stateAt(std::int64_t unixSeconds) const {
  const platform::ZoneState standard{standardOffsetSeconds, false, standardName};
  if (!daylightName) return standard;
  // The changes of the year before, the year and the year after the instant's year (a change can
  // lie up to a week outside its own year): the last one at or before the instant decides. Where
  // a change to standard time falls on the instant of a change to daylight saving (daylight
  // saving all year, as "EST5EDT,0/0,J365/25"), daylight saving stays.
  struct Event {
    std::int64_t utc;
    bool toDaylight;
  };
  // The year of instants beyond some million years is that of the bound (the rule repeats yearly,
  // and the calendar's broken-down year is an int).
  constexpr std::int64_t kBound = std::int64_t{1} << 45;  // about 1.1 million years
  const std::int64_t bounded = std::clamp(unixSeconds, -kBound, kBound);
  const std::int64_t year = utcRecordFromMoment(bounded + standardOffsetSeconds).tm_year + 1900LL;
  std::array<Event, 6> events{};
  for (int k = 0; k < 3; ++k) {
    const std::int64_t y = year - 1 + k;
    events[2 * k] = {changeDay(toDaylight.day, y) * kDay + toDaylight.localSeconds - standardOffsetSeconds, true};
    events[2 * k + 1] = {changeDay(toStandard.day, y) * kDay + toStandard.localSeconds - daylightOffsetSeconds, false};
  }
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.utc != b.utc ? a.utc < b.utc : !a.toDaylight && b.toDaylight;
  });
  bool onDaylight = false;
  for (const Event& event : events) {
    if (event.utc > unixSeconds) break;
    onDaylight = event.toDaylight;
  }
  return onDaylight ? platform::ZoneState{daylightOffsetSeconds, true, *daylightName} : standard;
}

namespace {

// The transition times of the data block, which must increase strictly.
tl::expected<std::vector<std::int64_t>, std::string> readTransitions(ByteReader& reader, std::size_t count, int timeSize) {
  std::vector<std::int64_t> times;
  times.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t time = reader.signedValue(timeSize);
    if (!times.empty() && time <= times.back()) return tl::unexpected<std::string>("transitions out of order");
    times.push_back(time);
  }
  return times;
}

// The footer of a version 2+ file: a newline, the TZ rule text (possibly empty), a newline. The
// rule for instants after the last transition, or nothing when the text is empty.
tl::expected<std::optional<PosixZoneRule>, std::string> readFooter(std::string_view rest) {
  const std::size_t end = rest.size() > 1 && rest[0] == '\n' ? rest.find('\n', 1) : std::string_view::npos;
  if (end == std::string_view::npos) return tl::unexpected<std::string>("no footer");
  const std::string_view text = rest.substr(1, end - 1);
  if (text.empty()) return std::nullopt;
  auto rule = PosixZoneRule::parse(text);
  if (!rule) return tl::unexpected<std::string>("a bad footer rule");
  return rule;
}

}  // namespace

tl::expected<ZoneRules, std::string> ZoneRules::fromTzif(std::string_view bytes) {
  using Failure = tl::unexpected<std::string>;
  ByteReader reader{bytes};
  auto header = readHeader(reader);
  if (!header) return Failure(header.error());
  int timeSize = 4;
  if (header->version != 0) {
    // Version 2 and later: the version 1 block is skipped for the second header, whose data has
    // 64-bit times and is followed by the footer.
    if (!reader.skip(header->dataBytes(4))) return Failure("truncated");
    header = readHeader(reader);
    if (!header) return Failure(header.error());
    timeSize = 8;
  }
  if (header->dataBytes(timeSize) > reader.left()) return Failure("truncated");
  if (header->leapcnt != 0) return Failure("counts leap seconds");

  ZoneRules rules;
  const auto timecnt = static_cast<std::size_t>(header->timecnt);
  const auto typecnt = static_cast<std::size_t>(header->typecnt);
  const auto charcnt = static_cast<std::size_t>(header->charcnt);
  auto transitions = readTransitions(reader, timecnt, timeSize);
  if (!transitions) return Failure(transitions.error());
  rules.transitions_ = std::move(*transitions);
  rules.transitionTypes_.reserve(timecnt);
  for (std::size_t i = 0; i < timecnt; ++i) {
    const auto type = static_cast<std::uint8_t>(reader.unsignedValue(1));
    if (type >= typecnt) return Failure("a transition to a missing type");
    rules.transitionTypes_.push_back(type);
  }
  struct RawType {
    std::int64_t offset;
    std::uint64_t daylight, abbreviationIndex;
  };
  std::vector<RawType> raw;
  raw.reserve(typecnt);
  for (std::size_t i = 0; i < typecnt; ++i) {
    const std::int64_t offset = reader.signedValue(4);
    const std::uint64_t isDaylight = reader.unsignedValue(1);
    const std::uint64_t index = reader.unsignedValue(1);
    // RFC 8536 3.2: offsets from -89999 to 93599 s (-24:59:59 to 25:59:59), a flag of 0 or 1.
    if (offset < -89999 || offset > 93599 || isDaylight > 1 || index >= charcnt) return Failure("a bad local time type");
    raw.push_back({offset, isDaylight, index});
  }
  const std::string_view characters = bytes.substr(reader.at, charcnt);
  for (const RawType& type : raw) {
    const std::size_t end = characters.find('\0', static_cast<std::size_t>(type.abbreviationIndex));
    if (end == std::string_view::npos) return Failure("an abbreviation without its end");
    const auto start = static_cast<std::size_t>(type.abbreviationIndex);
    rules.types_.push_back({static_cast<int>(type.offset), type.daylight == 1, std::string(characters.substr(start, end - start))});
  }
  reader.skip(charcnt + header->isstdcnt + header->isutcnt);

  if (timeSize == 8) {
    auto footer = readFooter(bytes.substr(reader.at));
    if (!footer) return Failure(footer.error());
    rules.footer_ = std::move(*footer);
  }
  return rules;
}

std::optional<ZoneRules> ZoneRules::fromPosixRule(std::string_view text) {
  auto rule = PosixZoneRule::parse(text);
  if (!rule) return std::nullopt;
  ZoneRules rules;
  rules.types_.push_back({rule->standardOffsetSeconds, false, rule->standardName});
  rules.footer_ = std::move(rule);
  return rules;
}

platform::ZoneState ZoneRules::stateAt(std::int64_t unixSeconds) const {
  const auto typeState = [this](std::size_t index) {
    const LocalTimeType& type = types_[index];
    return platform::ZoneState{type.offsetSeconds, type.daylightSaving, type.abbreviation};
  };
  if (transitions_.empty()) return footer_ ? footer_->stateAt(unixSeconds) : typeState(0);
  if (unixSeconds < transitions_.front()) return typeState(0);
  if (unixSeconds > transitions_.back() && footer_) return footer_->stateAt(unixSeconds);
  const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), unixSeconds);
  return typeState(transitionTypes_[static_cast<std::size_t>(after - transitions_.begin()) - 1]);
}
