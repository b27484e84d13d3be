/*
 * A single-line box whose text goes through the code page both ways: it is set from the design,
 * and reading it back turns characters the code page lacks into '?'.
 */
#include "classlib/forms/TEdit.h"

#include "classlib/forms/qt/QtText.h"
#include "classlib/forms/qt/Widgets.h"

TEdit::TEdit(TForm& owner, const ControlDesign& design) : widget_(std::make_unique<EditWidget>()) {
  SetText(design.text);
  owner.Window().Place(*widget_, design);
}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return FromQString(widget_->text()); }

void TEdit::SetText(std::string_view text) { widget_->setText(ToQString(text)); }
