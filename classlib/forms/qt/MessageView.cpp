#include "classlib/forms/qt/MessageView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <memory>

MessageView::MessageView(const QString& message, QWidget* parent)
    : QTextEdit(parent), message_(message) {
  setObjectName(QStringLiteral("message"));
  setReadOnly(true);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // OK takes the focus when the box comes up, and Tab stays on it; Ctrl+C copies the whole
  // message from there.
  setFocusPolicy(Qt::ClickFocus);
  // It reads as a message box's text, not as a box to type in.
  setFrameShape(QFrame::NoFrame);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  setPalette(colours);
  document()->setUndoRedoEnabled(false);
  setPlainText(message_);
}

QString MessageView::TextToCopy() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return message_;
  // Each line break is one place in the document, as it is one "\n" in the message.
  return message_.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void MessageView::CopyToClipboard() const { QGuiApplication::clipboard()->setText(TextToCopy()); }

QMimeData* MessageView::createMimeDataFromSelection() const {
  auto data = std::make_unique<QMimeData>();
  if (textCursor().hasSelection()) data->setText(TextToCopy());
  return data.release();  // Qt takes it over
}

void MessageView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopyToClipboard();
    return;
  }
  QTextEdit::keyPressEvent(event);
}
