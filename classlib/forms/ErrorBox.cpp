#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "QtText.h"

void ShowModalErrorBox(const ErrorBox& box) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  QMessageBox message(QMessageBox::Critical, ToQString(box.title), ToQString(box.text),
                      QMessageBox::Ok, activeWindow);
  message.setWindowModality(Qt::ApplicationModal);
  message.exec();

  if (activeWindow) activeWindow->activateWindow();
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}
