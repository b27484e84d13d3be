#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "classlib/core/TerminalText.h"

namespace {

TEST(TerminalLine, EscapesWhatCouldSteerATerminal) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain text, caf\u00E9 \u20AC \u0444", "plain text, caf\u00E9 \u20AC \u0444"},
      {"\x1B]0;TITLE\x07\x1B[31mRED", "\\u001B]0;TITLE\\u0007\\u001B[31mRED"},
      {"one\nline\r\tat most", "one\\nline\\r\\tat most"},
      {std::string("nul\0!", 5), "nul\\u0000!"},
      {"del\x7F", "del\\u007F"},
      {"\u009B31m C1", "\\u009B31m C1"},            // a command sequence in one character
      {"\xFF\x9B caf\xE9", "\\xFF\\x9B caf\\xE9"},  // bytes that are no UTF-8
      {"\xE2\x82", "\\xE2\\x82"},                   // a character cut short
      {"back\\slash", "back\\slash"},               // shown as it is
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(TerminalLine(text), shown) << shown;
}

}  // namespace
