#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "classlib/forms/ErrorBox.h"
#include "classlib/forms/qt/MessageView.h"

class QAccessibleInterface;
class QScreen;

// A message box for one error: the application's title as its caption, the error icon, the
// message and one OK button (Enter, Escape and Space close it; Ctrl+C copies the message).
// However long the message, the box fits the screen it shows on: the message scrolls within
// it and OK stays in reach. A short message makes a box sized to its text, with no scroll bar.
class ErrorDialog final : public QDialog {
 public:
  ErrorDialog(const ErrorBox& box, QWidget* parent);

  MessageView& View() noexcept { return view_; }
  QPushButton& OkButton() noexcept { return ok_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

  // Screen readers are told that the box is an alert, described by its message: they read the
  // message out as the box comes up, as they do a system's message box.
  static QAccessibleInterface* AccessibleAlert(const QString& className, QObject* object);

 private:
  QSize Chrome() const;
  void FitTo(const QScreen& screen);

  // Children of the dialog, held here: each goes, and leaves its parent, before the dialog.
  QLabel icon_;
  MessageView view_;
  QDialogButtonBox buttons_;
  QPushButton& ok_;  // the button box's
  QGridLayout layout_;  // gone first: it holds places for the others
};
