/*
 * Words user text and output failures for messages; quoting, escaping and cutting are left to
 * platform::quoted, whose result shownValue also uses to test whether a value can be shown bare.
 */
#include "report/message_text.h"

#include "platform/quoted_text.h"

std::string shownPath(std::string_view path) { return platform::quoted(path, kShownPathCharacters); }

std::string shownValue(std::string_view value) {
  std::string quoted = platform::quoted(value, kShownValueCharacters);
  // Two extra characters and the same content mean nothing was escaped or cut: UTC becomes "UTC",
  // 5 = 3 + 2, and is returned bare.
  if (quoted.size() == value.size() + 2 && std::string_view(quoted).substr(1, value.size()) == value) {
    return std::string(value);
  }
  return quoted;
}

bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string outputFileReason(const platform::FileError& error) {
  using platform::FileErrorKind;
  switch (error.kind) {
    case FileErrorKind::IsTheProgramItself: return "it is this program";
    case FileErrorKind::IsAvoided: return "it is the parameter file";
    case FileErrorKind::IsADirectory: return "Is a directory";
    case FileErrorKind::UnsupportedFileType: return "it is neither a file, a character device nor a FIFO";
    case FileErrorKind::NoReader: return "no program is reading from it";
    // Other kinds use the system's reason below.
    default: break;
  }
  return error.reason.empty() ? "the system refused to write it" : error.reason;
}
