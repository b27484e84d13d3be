#pragma once

// The Qt widgets behind the class library's windows and controls.

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "classlib/core/MemoText.h"
#include "classlib/core/MemoView.h"
#include "classlib/forms/FormDesign.h"

class QAccessibleInterface;
class QMimeData;
class QPainter;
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

// A memo's widget. It draws the rows of the memo's held text that show, and hands what the
// user does (keys, the mouse, the clipboard, drags, input methods, screen readers) to the
// memo's view of that text (see MemoView). It keeps no text of its own: what it shows, copies
// and reads aloud is the held text, through the code page.
class MemoWidget final : public QFrame, private MemoView::Listener {
 public:
  MemoWidget(TForm& owner, MemoText& text);
  ~MemoWidget() override;

  MemoView& View() noexcept { return view_; }
  const MemoView& View() const noexcept { return view_; }

  // What the edit menu and its keys do.
  void Copy();
  void Cut();
  void Paste();

  // Puts `text` in place of the bytes from `start` to `end`, as a screen reader asks.
  void ReplaceRange(std::size_t start, std::size_t end, const QString& text);

  // Where the text's area starts within the widget.
  QPoint TextOrigin() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void timerEvent(QTimerEvent* event) override;

 private:
  void Repaint() override;
  void TextSpliced(const SplicedText& edit) override;
  void TextReplaced() override;
  void SelectionMoved() override;

  // Runs what the user asked for; an error it meets shows in the error box, running out of
  // memory as "Out of memory.".
  template <typename Work>
  void Handle(Work&& work);
  bool HandleKey(const QKeyEvent& event);
  void FollowFont();
  void FollowSize();
  MemoView::Point TextPoint(QPointF point) const;
  void PaintText();
  void PaintRow(QPainter& painter, const Row& row, int y) const;
  QVariant InputMethodAnswer(Qt::InputMethodQuery query) const;
  void RestartBlinking();
  void OfferSelection();
  void PasteFrom(const QMimeData* data);
  void StartDrag();

  TForm& owner_;
  MemoView view_;
  std::size_t knownLength_ = 0;  // the text's length as screen readers were last told it
  QFont glyphFont_;
  QRawFont rawFont_;
  std::array<quint32, 256> glyphs_{};  // each byte's glyph in the font, 0 where it has none
  QString preedit_;
  QBasicTimer blink_;
  QBasicTimer autoScroll_;
  bool caretShown_ = false;
  QPoint pressedAt_;
  bool mayDrag_ = false;      // pressed within the selection: a drag may begin
  bool selecting_ = false;    // the mouse button went down here and is held
  bool movedHere_ = false;    // a drag out of this memo was dropped back into it
  std::optional<std::size_t> dropAt_;
  QPointF lastMouse_;
  int wheelRemainder_ = 0;
  int clicks_ = 0;
  QElapsedTimer lastClick_;
};
