#include "classlib/forms/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "classlib/core/CodePage.h"
#include "classlib/forms/qt/CloseRequestWatch.h"
#include "classlib/forms/qt/QtText.h"

namespace {

QString ShownMessage(std::string_view text) {
  const std::u16string shown = WithBreakOpportunities(Cp1252ToUtf16(text));
  return QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace

void ShowModalErrorBox(const ErrorBox& box) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  QMessageBox message(QMessageBox::Critical, ToWindowTitle(box.title), ShownMessage(box.text),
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
