#include "app/chart_output.h"

#include "platform/output_file.h"
#include "platform/quoted_text.h"

namespace {

// Why a file was not written, in the user's words.
std::string fileErrorText(const platform::FileError& error) {
  using Kind = platform::FileErrorKind;
  switch (error.kind) {
    case Kind::PermissionDenied: return "permission denied";
    case Kind::IsADirectory: return "it is a folder";
    case Kind::IsTheProgramItself: return "it is the program itself";
    case Kind::IsAvoided: return "it is the program's parameter file";
    case Kind::UnsupportedFileType: return "it is neither a file, a terminal nor a pipe";
    case Kind::NoReader: return "no program reads from the pipe";
    case Kind::NoSpace: return "no space left on the device";
    case Kind::NameTooLong: return "the name is too long";
    case Kind::NoSuchDirectory: return "its folder does not exist";
    case Kind::NotWritable:
    case Kind::Other: break;
  }
  return error.reason.empty() ? "it cannot be written" : error.reason;
}

}  // namespace

Result<> checkChartRequest(const RunInputs& inputs) {
  if (!inputs.chartPath) return {};
  if (!inputs.days) return fail({"--svg needs --days: the chart draws a range of days (--days N)."});
  if (*inputs.chartPath != "-") return {};
  if (inputs.json) return fail({"--svg - cannot go with --json: standard output holds the JSON document."});
  if (inputs.calendarPath == "-") return fail({"--svg - and --ics - cannot both go to standard output."});
  return {};
}

Result<> writeChartFile(const std::string& path, std::string_view svg, const std::string& parameterFile) {
  const auto written = platform::writeOutputFile(path, svg, {.avoid = {parameterFile}});
  if (written) return {};
  return fail({"Could not write the chart to " + platform::quoted(path) + ": " + fileErrorText(written.error()) + "."});
}
