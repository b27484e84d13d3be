#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "CloseRequestWatch.h"
#include "QtText.h"

void ShowModalErrorBox(const ErrorBox& box) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  QMessageBox message(QMessageBox::Critical, ToWindowTitle(box.title), ToQString(box.text),
                      QMessageBox::Ok, activeWindow);
  // The message may hold anything a user typed or a file held: it is shown as it stands,
  // never read as markup.
  message.setTextFormat(Qt::PlainText);
  message.setWindowModality(Qt::ApplicationModal);
  const CloseRequestWatch closeRequests(message);
  message.exec();

  // A window the user asked to close while the box was up closes now that it is gone.
  if (QWidget* const toClose = closeRequests.Requested()) {
    toClose->close();
    return;
  }
  if (activeWindow) activeWindow->activateWindow();
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}
