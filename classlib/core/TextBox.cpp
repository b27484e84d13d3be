#include "TextBox.h"

void TextBox::Append(std::string_view piece) { SetText(Text().append(piece)); }
