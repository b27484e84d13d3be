#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "classlib/core/MemoText.h"
#include "classlib/core/ShownText.h"
#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// A multi-line text box. The text it holds (8-bit, line breaks as CR LF pairs) is the truth;
// its widget shows that text through the code page, in short paragraphs (see ShownText), and
// each edit the user makes there is applied to the held text in place. The widget is brought
// up to date once the running command is over, so a command that sets a large text many times
// does not redraw it each time.
class TMemo : public TObject {
 public:
  // Its text is the design text as one line, with a line break after it.
  TMemo(TForm& owner, const ControlDesign& design);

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

  QPlainTextEdit& Widget() noexcept { return widget_; }

 private:
  // The text widget, with Backspace and Delete taking a soft end along with the character
  // beyond it.
  class MemoWidget final : public QPlainTextEdit {
   public:
    std::function<bool(const QKeyEvent&)> takeSoftEnd;

   protected:
    void keyPressEvent(QKeyEvent* event) override;
  };

  // What the widget must show in place of what the user typed.
  struct Correction {
    int position;
    int typedLength;
    QString shown;
  };

  void ShowTextLater();
  void ShowText();
  void Show(ShownText& layout);
  void TakeEdit(int position, int removed, int added);
  void Correct();
  void TakeWholeWidgetText();
  bool TakeSoftEndAlong(const QKeyEvent& event);

  TForm& owner_;
  MemoText text_;
  ShownText shown_;
  MemoWidget widget_;
  std::optional<Correction> correction_;
  bool showPending_ = false;
  bool showing_ = false;  // the widget's own change signals are not the user typing
  bool taking_ = false;   // the text changes because the user typed
};
