#include "classlib/forms/ErrorBox.h"

#include <QApplication>
#include <QPointer>

#include "classlib/forms/qt/CloseRequestWatch.h"
#include "classlib/forms/qt/ErrorDialog.h"

void ShowModalErrorBox(const ErrorBox& box) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  ErrorDialog dialog(box, activeWindow);
  dialog.setWindowModality(Qt::ApplicationModal);
  const CloseRequestWatch closeRequests(dialog);
  dialog.exec();

  // A window the user asked to close while the box was up closes now that it is gone.
  if (QWidget* const toClose = closeRequests.Requested()) {
    toClose->close();
    return;
  }
  if (activeWindow) activeWindow->activateWindow();
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}
