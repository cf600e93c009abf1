// What both systems share of the output-file layer.
#include "platform/output_file.h"
#include "platform/platform.h"

namespace platform {

std::optional<std::string> replaceFileAtomically(const std::string& path, std::string_view contents) {
  const auto written = writeOutputFile(path, contents);
  if (written) return std::nullopt;
  const FileError& error = written.error();
  if (!error.reason.empty()) return error.reason;
  // The program's own refusals have no system wording.
  return error.kind == FileErrorKind::IsADirectory ? "Is a directory" : "Not a regular file";
}

}  // namespace platform
