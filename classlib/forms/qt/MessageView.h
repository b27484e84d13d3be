#pragma once

#include <QString>
#include <QTextEdit>

class QMimeData;

// The error box's message: plain text, never markup, read-only but selectable. A word longer
// than the row breaks anywhere. What it puts on the clipboard, in a drag or in the desktop's
// selection is the message itself, character for character.
class MessageView final : public QTextEdit {
 public:
  MessageView(const QString& message, QWidget* parent);

  const QString& Message() const noexcept { return message_; }
  // The selection, or the whole message when nothing is selected.
  QString TextToCopy() const;
  void CopyToClipboard() const;

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString message_;
};
