/*
 * Fills the run's inputs from typed answers, in the order location, date and zone. Location and
 * date go through the same value functions as the command-line options, so both accept the same
 * text. The first refused answer ends the dialogue, and later prompts are not shown.
 */
#include "app/interactive_prompts.h"

#include <string>

#include "app/options.h"
#include "location/civil_time.h"
#include "location/country_tables.h"
#include "location/time_zones.h"

namespace {

// One line of `in` after a prompt on `out`; the end of input reads as an empty answer.
std::string prompt(std::istream& in, std::ostream& out, const std::string& text) {
  out << text << std::flush;
  std::string line;
  if (!std::getline(in, line)) line.clear();
  return line;
}

}  // namespace

Result<> askInteractively(RunInputs& inputs, std::int64_t now, std::istream& in, std::ostream& out) {
  const std::string choice = toLowerCase(prompt(in, out, "Enter 'c' for country name or 'o' for direct coordinates: "));
  Result<> location;
  if (choice == "c" || choice == "country") {
    location = applyCountryValue(prompt(in, out, "Enter country abbreviation or full name: "), inputs, out);
  } else if (choice == "o" || choice == "coordinates" || choice.empty()) {
    // An empty choice means coordinates, so at the end of input the run goes on to this prompt.
    location = applyCoordinatesValue(prompt(in, out, "Enter coordinates (latitude, longitude): "), inputs, out);
  } else {
    return fail({"Invalid input type. Please enter 'country' or 'coordinates'."});
  }
  out << std::flush;
  if (!location) return location;
  const std::string date = prompt(in, out, "Enter date and time (DD-MM-YYYY HH:MM:SS) or leave blank for now: ");
  if (date.empty()) {
    // The moment is only shown here; the inputs record that the start is now, not the time itself.
    inputs.start = StartKind::Now;
    out << "Date-Time: " << formatTime(utcRecordFromMoment(now)) << " (GMT)" << std::endl;
  } else if (auto start = applyStartValue(date, inputs); !start) {
    return start;
  }
  // An empty answer is the machine's zone, as no --timezone is.
  if (std::string zone = getUserTimeZone(in, out); zone != kSystemDefaultTimeZone) inputs.zoneName = std::move(zone);
  return {};
}

