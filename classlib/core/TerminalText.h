#pragma once

#include <string>
#include <string_view>

// Text from outside (a file's contents, a name, a setting), shown on a terminal: nothing in it
// may move the cursor, change the window's title or start a command sequence.

// Whether a character is a control character: C0 (below U+0020), DEL, or C1 (U+0080 to
// U+009F), which some terminals take as the start of a command sequence.
constexpr bool IsControlCharacter(char32_t c) noexcept {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Appends how a control character is shown: \n, \r and \t as such, any other as \u and four
// hexadecimal digits, as JSON writes it.
void AppendEscapedControl(std::string& out, char32_t control);

// One line of UTF-8 text for a terminal: every control character escaped, line breaks too, and
// every byte that is no part of a UTF-8 character shown as \x and two hexadecimal digits.
std::string TerminalLine(std::string_view utf8);
