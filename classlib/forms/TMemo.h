#pragma once

#include <QPlainTextEdit>
#include <cstddef>
#include <string>
#include <string_view>

#include "classlib/core/MemoText.h"
#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// A multi-line text box. The text it holds (8-bit, line breaks as CR LF pairs) is the truth;
// its widget shows that text through the code page and hands back what the user types. The
// widget is brought up to date once the running command is over, so a command that sets a
// large text many times does not redraw it each time.
class TMemo : public TObject {
 public:
  // Its text is the design text as one line, with a line break after it.
  TMemo(TForm& owner, const ControlDesign& design);

  // The Text property: the whole text as held. Assigning it keeps its line breaks as they are;
  // nothing happens when it is the same.
  std::string Text() const { return text_.Text(); }
  void SetText(std::string text) { text_.Replace(std::move(text)); }

  // The Lines, whose Text pairs lone line breaks when assigned and refuses a text longer than
  // the memo can hold with EInvalidOperation.
  TextBox& Lines() noexcept { return text_; }

  void Clear() { text_.Clear(); }

  // The longest text the memo takes; 0 is the system's limit.
  void SetMaxLength(std::size_t maxLength);

  QPlainTextEdit& Widget() noexcept { return widget_; }

 private:
  void ShowTextLater();
  void ShowText();
  void TakeTypedText();

  TForm& owner_;
  MemoText text_;
  QPlainTextEdit widget_;
  bool showPending_ = false;
  bool showing_ = false;  // the widget's own change signals are not the user typing
  bool taking_ = false;   // the text changes because the user typed
};
