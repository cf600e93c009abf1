#pragma once
// User text (file names, values) as messages show it: safe to print on a terminal.
#include <string>
#include <string_view>

namespace platform {

// The text in double quotes, with what a terminal would act on written as an escape: '"' as \",
// '\' as \\ (on Windows, where it separates the parts of a path, as it is), newline, tab and
// carriage return as \n, \t and \r, the other C0 controls, DEL and bytes that are not valid UTF-8
// as \xHH (ESC is \x1b), and the C1 controls U+0080..U+009F as \u0080..\u009f. Valid UTF-8
// otherwise stays as it is: "Zoë's file" -> "\"Zoë's file\"".
std::string quoted(std::string_view text);

// The same, cut after `maxCharacters` characters (a character is a valid UTF-8 sequence, or one
// byte that is not part of one): a longer text shows its first `maxCharacters` characters in the
// quotes and "..." after the closing quote, so a 128 KiB value makes a message of one line, and
// the marker can never be mistaken for dots of the text.
std::string quoted(std::string_view text, std::size_t maxCharacters);

}  // namespace platform
