/*
 * Puts a single-line system edit box, which scrolls sideways as text is typed, on its owner form.
 * Its text passes between the library's code page and the window's Unicode text through Win32Text.
 */
#include "classlib/forms/TEdit.h"

#include <oleacc.h>

#include "classlib/core/Exceptions.h"
#include "classlib/forms/win32/Widgets.h"
#include "classlib/forms/win32/Win32Text.h"

TEdit::TEdit(TForm& owner, const ControlDesign& design)
    : widget_(std::make_unique<EditWidget>(owner.Window(), L"Edit", ES_AUTOHSCROLL, design,
                                           FormWindow::ControlHandlers{},
                                           ROLE_SYSTEM_TEXT)) {}

TEdit::~TEdit() = default;

std::string TEdit::Text() const { return TextOf(widget_->Handle()); }

void TEdit::SetText(std::string_view text) {
  // SetText gives false only when the window could not take the text, which is reported as running
  // out of memory.
  if (!::SetText(widget_->Handle(), text)) throw EOutOfMemory("Out of memory");
}
