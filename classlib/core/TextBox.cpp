#include "TextBox.h"

void TextBox::Append(std::string_view piece) { SetText(Text().append(piece)); }

void TextBox::AppendPieces(std::string_view joined, std::span<const std::size_t> pieceEnds) {
  std::size_t begin = 0;
  for (const std::size_t end : pieceEnds) {
    Append(joined.substr(begin, end - begin));
    begin = end;
  }
}
