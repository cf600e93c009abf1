// quoted(): user text as messages show it, with what a terminal would act on escaped.
#include "platform/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, EscapesControlsQuotesBackslashesAndBrokenUtf8AndKeepsTheRest) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"calendar.ics", R"("calendar.ics")"},
      {" a.ics ", R"(" a.ics ")"},                                   // blanks kept
      {"Zo\xC3\xAB/\xE6\x9C\x88.ics \xF0\x9F\x8C\x95", "\"Zo\xC3\xAB/\xE6\x9C\x88.ics \xF0\x9F\x8C\x95\""},  // UTF-8 kept
      {"say \"hi\"\\now", R"("say \"hi\"\\now")"},
      {"line\nnext\ttab\rreturn", R"("line\nnext\ttab\rreturn")"},
      {"\x1b[31mred\x1b[0m", R"("\x1b[31mred\x1b[0m")"},             // ESC
      {std::string("nul\0byte", 8), R"("nul\x00byte")"},
      {"bell\x07 del\x7f", R"("bell\x07 del\x7f")"},
      {"csi\xC2\x9B" "2J nel\xC2\x85", R"("csi\u009b2J nel\u0085")"},   // C1 controls in UTF-8
      {"nbsp\xC2\xA0", "\"nbsp\xC2\xA0\""},                          // U+00A0 is no control
      {"lone\x9B" "2J", R"("lone\x9b2J")"},                            // a C1 byte alone is not UTF-8
      {"cut\xE6\x9C", R"("cut\xe6\x9c")"},                             // a sequence cut short
      {"overlong\xC0\xAF", R"("overlong\xc0\xaf")"},
      {"surrogate\xED\xA0\x80", R"("surrogate\xed\xa0\x80")"},
      {"beyond\xF4\x90\x80\x80", R"("beyond\xf4\x90\x80\x80")"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::quoted(c.text), c.expected) << c.expected;
}

}  // namespace

namespace {

// A long text is cut after its first characters, whole UTF-8 sequences and escapes counting as
// one each, with "..." after the closing quote.
TEST(QuotedText, CutsALongTextAfterItsFirstCharacters) {
  struct Case {
    std::string text;
    std::size_t maxCharacters;
    std::string expected;
  };
  const Case cases[] = {
      {"abcdef", 6, R"("abcdef")"},                                    // exactly the limit: whole
      {"abcdefg", 6, R"("abcdef"...)"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\"\xC3\xA9\xC3\xA9\"..."},      // never inside a sequence
      {"\x1b\x1b\x1b", 2, R"("\x1b\x1b"...)"},
      {"\xff\xfe\xfd", 1, R"("\xff"...)"},
      {std::string(128 * 1024, 'x'), 80, "\"" + std::string(80, 'x') + "\"..."},
      {"", 0, R"("")"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::quoted(c.text, c.maxCharacters), c.expected) << c.expected;
}

}  // namespace
