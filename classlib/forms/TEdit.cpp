/*
 * Converts a text box's text to and from the code page; characters the code page lacks read back
 * as '?'.
 */
#include "TEdit.h"

#include "classlib/forms/QtText.h"

TEdit::TEdit(TForm& owner, const ControlDesign& design) {
  SetText(design.text);
  owner.Place(widget_, design);
}

std::string TEdit::Text() const { return FromQString(widget_.text()); }

void TEdit::SetText(std::string_view text) { widget_.setText(ToQString(text)); }
