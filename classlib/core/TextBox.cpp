/*
 * Default forms that gather the whole text first and then call SetText.
 */
#include "TextBox.h"

void TextBox::SetText(const TextSource& text) {
  std::string whole;
  text.WriteParts([&](std::string_view part) { whole += part; });
  SetText(whole);
}

void TextBox::Append(std::string_view piece) { SetText(Text().append(piece)); }
