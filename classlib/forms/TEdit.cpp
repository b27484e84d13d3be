#include "TEdit.h"

#include "classlib/forms/QtText.h"

TEdit::TEdit(TForm& owner, const Bounds& bounds, std::string_view text) {
  SetText(text);
  owner.Place(widget_, bounds);
}

std::string TEdit::Text() const { return FromQString(widget_.text()); }

void TEdit::SetText(std::string_view text) { widget_.setText(ToQString(text)); }
