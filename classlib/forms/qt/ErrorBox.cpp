#include "classlib/forms/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "classlib/forms/qt/CloseRequestWatch.h"
#include "classlib/forms/qt/QtText.h"

namespace {

// The box wraps its message only where a line may break, and a long file name may hold no such
// place: it would run off the screen. Such a run gets invisible break opportunities, so that
// every character of it is shown.
constexpr qsizetype kLongestUnbrokenRun = 40;
constexpr QChar kZeroWidthSpace(0x200B);

QString WithBreakOpportunities(const QString& text) {
  QString shown;
  shown.reserve(text.size() + text.size() / kLongestUnbrokenRun);
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestUnbrokenRun) {
      shown += kZeroWidthSpace;
      run = 1;
    }
    shown += c;
  }
  return shown;
}

}  // namespace

void ShowModalErrorBox(const ErrorBox& box) {
  const QPointer<QWidget> activeWindow = QApplication::activeWindow();
  const QPointer<QWidget> focused = QApplication::focusWidget();

  QMessageBox message(QMessageBox::Critical, ToWindowTitle(box.title),
                      WithBreakOpportunities(ToQString(box.text)), QMessageBox::Ok, activeWindow);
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
