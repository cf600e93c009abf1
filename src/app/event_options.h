#pragma once
// The options of the list of events (--events, --only, --altitude, --moon-altitude, --azimuth,
// --moon-azimuth, --shadow, --dark-moon, --golden-hour, --blue-hour, --elevation) and of a
// script's questions (--wait, --offset, --late, --is): their values read and checked, each refused
// with a message that says what it takes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/events.h"
#include "app/option_row.h"

// The limits of the values, as the help text and the man page give them.
inline constexpr double kLowestAltitudeDeg = -20.0;
inline constexpr double kHighestAltitudeDeg = 60.0;
inline constexpr double kHighestElevationMetres = 9000.0;
inline constexpr double kLongestOffsetSeconds = 86400.0;
inline constexpr double kLongestLateSeconds = 86400.0;
inline constexpr double kHighestMoonAltitudeDeg = 89.0;
inline constexpr double kLargestShadowRatio = 100.0;
inline constexpr std::size_t kMostListedValues = 8;  // values of one list option

// A duration "-30m", "+1h15m", "90s", "1h30m15s": an optional sign and whole numbers of hours,
// minutes and seconds, each unit at most once and in that order; "0" alone. Seconds, or nothing.
std::optional<double> parseDuration(std::string_view text);

// The kinds a list of names and groups names ("sunrise,sunset,golden"): each item an event's key
// of a listed kind (almanac::listedEvent) or a group (almanac::eventGroups), every kind once, in the table's order. Nothing for an empty
// list or an unknown item.
std::optional<std::vector<almanac::EventKind>> parseEventSelection(std::string_view text);

Result<Walk> applyEvents(OptionContext& context, const std::string& value);
Result<Walk> applyOnly(OptionContext& context, const std::string& value);
Result<Walk> applyAltitude(OptionContext& context, const std::string& value);
Result<Walk> applyMoonAltitude(OptionContext& context, const std::string& value);
Result<Walk> applyAzimuth(OptionContext& context, const std::string& value);
Result<Walk> applyMoonAzimuth(OptionContext& context, const std::string& value);
Result<Walk> applyShadow(OptionContext& context, const std::string& value);
Result<Walk> applyDarkMoon(OptionContext& context, const std::string& value);
Result<Walk> applyGoldenHour(OptionContext& context, const std::string& value);
Result<Walk> applyBlueHour(OptionContext& context, const std::string& value);
Result<Walk> applyElevation(OptionContext& context, const std::string& value);
Result<Walk> applyWait(OptionContext& context, const std::string& value);
Result<Walk> applyOffset(OptionContext& context, const std::string& value);
Result<Walk> applyLate(OptionContext& context, const std::string& value);
Result<Walk> applyIs(OptionContext& context, const std::string& value);
