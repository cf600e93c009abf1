/*
 * Builds a double-quoted rendering of a text by consuming it from the front, one character per
 * loop pass. Bytes below 0x80 go through the ASCII escapes; anything else is first measured as
 * UTF-8, and a length of 0 makes the loop escape one byte and resume at the next. The output
 * string is the only thing the helpers add to.
 */
#include "platform/quoted_text.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
  out += prefix;
  // Highest digit first, zero-padded: 0x1B with two digits shifts by 4, then 0, giving "1b".
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

// The length of the valid UTF-8 sequence of two or more bytes at the start of `text` (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF), or 0; `codePoint` gets its value.
std::size_t utf8SequenceLength(std::string_view text, std::uint32_t& codePoint) {
  struct Form {
    unsigned char firstLead, lastLead;
    std::size_t length;
    std::uint32_t minimum, leadBits;
  };
  // Stray continuation bytes and the leads C0, C1 and F5 to FF match no row, so they yield 0.
  static constexpr Form forms[] = {{0xC2, 0xDF, 2, 0x80, 0x1F}, {0xE0, 0xEF, 3, 0x800, 0x0F}, {0xF0, 0xF4, 4, 0x10000, 0x07}};
  const auto lead = static_cast<unsigned char>(text[0]);
  const Form* form = nullptr;
  for (const Form& candidate : forms) {
    if (lead >= candidate.firstLead && lead <= candidate.lastLead) form = &candidate;
  }
  if (form == nullptr) return 0;
  const std::size_t length = form->length;
  const std::uint32_t minimum = form->minimum;
  codePoint = lead & form->leadBits;
  // Must precede the loop, which indexes up to length - 1. `codePoint` is already written here, so
  // it means something only when the result is nonzero.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below 0x800, and ED A0 80 to
  // the surrogate D800.
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

void appendAsciiByte(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"': out += "\\\""; return;
#ifdef _WIN32
    case '\\': out += '\\'; return;  // the path separator, shown as typed
#else
    case '\\': out += "\\\\"; return;
#endif
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  if (byte < 0x20 || byte == 0x7F) {
    appendHex(out, "\\x", byte, 2);
  } else {
    out += static_cast<char>(byte);
  }
}

}  // namespace

std::string quoted(std::string_view text) { return quoted(text, std::string_view::npos); }

std::string quoted(std::string_view text, std::size_t maxCharacters) {
  std::string out = "\"";
  for (std::size_t characters = 0; !text.empty(); ++characters) {
    // Tested only while text remains, so "abc" with limit 3 gets no marker, but with limit 2 it
    // does.
    if (characters == maxCharacters) return out + "\"...";
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
      appendAsciiByte(out, byte);
      text.remove_prefix(1);
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = utf8SequenceLength(text, codePoint);
    if (length == 0) {
      appendHex(out, "\\x", byte, 2);
      // Dropping just one byte keeps a good character after a broken lead: C3 41 gives \xc3, then
      // A.
      text.remove_prefix(1);
    } else {
      if (codePoint <= 0x9F) {
        appendHex(out, "\\u", codePoint, 4);
      } else {
        out.append(text.substr(0, length));
      }
      text.remove_prefix(length);
    }
  }
  out += '"';
  return out;
}

}  // namespace platform
