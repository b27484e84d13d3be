#include "JsonText.h"

#include "TextRuns.h"
#include "classlib/core/CodePage.h"
#include "classlib/core/TerminalText.h"

namespace {

// A quote or a backslash behind a backslash; a control character in the escape a terminal line
// shows it in, which is JSON's own; anything else in UTF-8.
void AppendJsonCharacter(std::string& json, char c) {
  const char16_t character = Cp1252ToUnicode(static_cast<unsigned char>(c));
  if (character == u'"' || character == u'\\') {
    json += '\\';
    json += c;
  } else if (IsControlCharacter(character)) {
    AppendEscapedControl(json, character);
  } else {
    json += Cp1252ToUtf8(std::string_view(&c, 1));
  }
}

// Printable ASCII other than the quote and the backslash stands for itself in JSON.
bool IsPlainInJson(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  return code >= 0x20 && code < 0x7F && c != '"' && c != '\\';
}

}  // namespace

void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  AppendInRuns(json, text, IsPlainInJson, [&](std::string_view rest) -> std::size_t {
    AppendJsonCharacter(json, rest[0]);
    return 1;
  });
  json += '"';
}
