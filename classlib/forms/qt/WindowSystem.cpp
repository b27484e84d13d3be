/*
 * Runs the main form's event loop and gives the library the few process-wide calls it needs from
 * Qt.
 */
#include "classlib/forms/WindowSystem.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QWidget>

#include "classlib/forms/TForm.h"

std::string ExecutablePath() { return QCoreApplication::applicationFilePath().toStdString(); }

// The icon, when the executable carries one under its resource name.
void UseApplicationIcon() {
  const QString mainIcon = QStringLiteral(":/MAINICON");
  if (QFile::exists(mainIcon)) QApplication::setWindowIcon(QIcon(mainIcon));
}

void RunUntilClosed(TForm& main, int showCommand) {
  // The loop ends only when the main form closes, through the quit call in its close handler, and
  // not when the last window closes.
  QApplication::setQuitOnLastWindowClosed(false);
  main.SetOnClose([] { QCoreApplication::quit(); });
  main.Show(showCommand);
  QApplication::exec();
}

void ReleaseMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}
