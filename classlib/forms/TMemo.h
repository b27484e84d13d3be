#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "classlib/core/MemoText.h"
#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// The window system's multi-line text box, which the back end defines.
class MemoWidget;

// A multi-line text box. The text it holds (8-bit, line breaks as CR LF pairs) is the truth:
// its widget draws that text, and every edit the user makes there is an edit of the held text.
class TMemo : public TObject {
 public:
  // Its text is the design text as one line, with a line break after it.
  TMemo(TForm& owner, const ControlDesign& design);
  ~TMemo() override;

  // The Text property: the whole text as held. Assigning it keeps its line breaks as they are;
  // nothing happens when it is the same. A text the widget has no memory to show is refused
  // with EOutOfMemory, and the memo keeps its text.
  std::string Text() const { return text_.Text(); }
  void SetText(std::string text);

  // The Lines, whose Text pairs lone line breaks when assigned and refuses a text longer than
  // the memo can hold with EInvalidOperation.
  TextBox& Lines() noexcept { return text_; }

  void Clear() { text_.Clear(); }

  // The longest text the memo takes; 0 is the system's limit.
  void SetMaxLength(std::size_t maxLength);

  MemoWidget& Widget() noexcept { return *widget_; }

 private:
  MemoText text_;
  std::unique_ptr<MemoWidget> widget_;
};
