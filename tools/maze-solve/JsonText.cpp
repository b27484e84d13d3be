#include "JsonText.h"

#include <algorithm>
#include <cstdio>

#include "classlib/core/CodePage.h"

namespace {

void AppendJsonCharacter(std::string& json, char c) {
  const char16_t character = Cp1252ToUnicode(static_cast<unsigned char>(c));
  switch (character) {
    case u'"':
      json += "\\\"";
      break;
    case u'\\':
      json += "\\\\";
      break;
    case u'\n':
      json += "\\n";
      break;
    case u'\r':
      json += "\\r";
      break;
    case u'\t':
      json += "\\t";
      break;
    default:
      if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(character));
        json += escape;
      } else {
        json += Cp1252ToUtf8(std::string_view(&c, 1));
      }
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
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Runs of plain characters, most of every text, are copied in one piece.
    const auto special = std::find_if_not(text.begin() + static_cast<std::ptrdiff_t>(pos),
                                          text.end(), IsPlainInJson);
    const auto specialPos = static_cast<std::size_t>(special - text.begin());
    json.append(text.substr(pos, specialPos - pos));
    if (specialPos == text.size()) break;
    AppendJsonCharacter(json, text[specialPos]);
    pos = specialPos + 1;
  }
  json += '"';
}
