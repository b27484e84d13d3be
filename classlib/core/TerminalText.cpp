/*
 * Makes UTF-8 text safe to show on a terminal by walking it one character at a time. Printable
 * characters are copied as they stand, and control characters are escaped. A byte that begins no
 * valid character is written as a two-digit hex escape. Only that one byte is passed over, so the
 * next byte is tried again as the start of a character.
 */
#include "TerminalText.h"

#include <cstdio>

#include "CodePage.h"

namespace {

void AppendHex(std::string& out, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

}  // namespace

void AppendEscapedControl(std::string& out, char32_t control) {
  switch (control) {
    case U'\n':
      out += "\\n";
      break;
    case U'\r':
      out += "\\r";
      break;
    case U'\t':
      out += "\\t";
      break;
    default:
      AppendHex(out, "\\u%04X", static_cast<unsigned>(control));
  }
}

std::string TerminalLine(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const auto character = DecodeUtf8(utf8, pos);
    if (!character) {
      AppendHex(line, "\\x%02X", static_cast<unsigned char>(utf8[pos++]));
    } else if (IsControlCharacter(*character)) {
      AppendEscapedControl(line, *character);
    } else {
      line.append(utf8.substr(start, pos - start));
    }
  }
  return line;
}
