#pragma once
// User text inside messages, one rule for every message: a file path is always shown in double
// quotes with control characters escaped (platform::quoted), so blanks at its ends and an empty or
// odd name are seen as they are; any other echoed value (a zone name, an argument, a number) is
// shown as typed when it prints as it is, and quoted the same way otherwise (a control character,
// a quote or backslash, bytes that are not UTF-8), so an ordinary value reads as before and an
// escape sequence never reaches the terminal raw.
#include <string>
#include <string_view>

#include "platform/output_file.h"

// How much of a typed text a message shows: a value's first 80 characters, a path's first 4096
// (more than any path the system opens), then "..." after the closing quote.
inline constexpr std::size_t kShownValueCharacters = 80;
inline constexpr std::size_t kShownPathCharacters = 4096;

// "\"x.ics\"": a path as messages show it.
std::string shownPath(std::string_view path);

// A value as typed when platform::quoted would change nothing inside the quotes and it is at most
// kShownValueCharacters long, else quoted (and cut).
std::string shownValue(std::string_view value);

// Whether a value holds a line break, which could add lines to the line-based parameter file: such
// a value is never accepted.
bool holdsLineBreak(std::string_view text);

// Why an output file was not written, in the user's words: the system's wording of its error
// ("No space left on device", "Permission denied", "Is a directory"), or the program's own
// refusals ("it is this program", "it is the parameter file").
std::string outputFileReason(const platform::FileError& error);
