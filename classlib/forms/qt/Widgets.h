#pragma once

// The Qt widgets behind the class library's windows and controls.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "classlib/core/MemoText.h"
#include "classlib/core/ShownText.h"
#include "classlib/forms/FormDesign.h"

class QAccessibleInterface;
class TForm;

// A top-level window: a scroll area around a canvas that holds the controls. Its controls keep
// their designed places when the window is resized; when the client area is smaller than the
// controls, the window scrolls.
class FormWindow final : public QScrollArea {
 public:
  explicit FormWindow(const Bounds& outerBounds);
  ~FormWindow() override;

  // Puts a control's widget at its place in the client area under its name. The first control
  // placed gets the focus when the window is first shown.
  void Place(QWidget& control, const ControlDesign& design);
  QWidget* FirstControl() const noexcept { return firstControl_; }

  std::function<void()> onClose;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // Screen readers are told that the form's window is the program's frame.
  static QAccessibleInterface* AccessibleFrame(const QString& className, QObject* object);

 private:
  void FitFrame();

  Bounds outerBounds_;
  bool frameFitted_ = false;
  QWidget canvas_;
  QWidget* firstControl_ = nullptr;
};

// Enter presses a focused button too, without making it a default button.
class ButtonWidget final : public QPushButton {
 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class EditWidget final : public QLineEdit {};

// A memo's text widget. It shows the memo's held text through the code page, in short
// paragraphs (see ShownText), and applies each edit the user makes to the held text in place;
// Backspace and Delete take a soft end along with the character beyond it.
class MemoWidget final : public QPlainTextEdit {
 public:
  MemoWidget(TForm& owner, MemoText& text);

  // Makes sure there is memory to show a text of `bytes` bytes; EOutOfMemory when there is not.
  static void RefuseWithoutRoomFor(std::size_t bytes);

  // Shows the held text afresh at once.
  void ShowText();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What the widget must show in place of what the user typed.
  struct Correction {
    int position;
    int typedLength;
    QString shown;
  };

  void ShowTextLater();
  void Show(ShownText& layout);
  void TakeEdit(int position, int removed, int added);
  void Correct();
  void TakeWholeWidgetText();
  bool TakeSoftEndAlong(const QKeyEvent& event);

  TForm& owner_;
  MemoText& text_;
  ShownText shown_;
  std::optional<Correction> correction_;
  bool showPending_ = false;
  bool showing_ = false;  // the widget's own change signals are not the user typing
  bool taking_ = false;   // the text changes because the user typed
};
