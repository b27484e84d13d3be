// The program's entry point: opens the display, then hands over to the start-up routine.

#include <QApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>

#include "StartUp.h"
#include "classlib/core/LargePages.h"
#include "classlib/forms/TApplication.h"

namespace {

constexpr const char* kNoDisplay =
    "maze: there is no display to open the window on (set DISPLAY, or run it under xvfb-run)\n";
constexpr const char* kDisplayUnreachable =
    "maze: the display could not be reached, so the window cannot open (is DISPLAY right?)\n";

bool DisplayNamed() {
  const auto isSet = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

// Qt ends the process when it cannot reach the display it was given. Say so in one line
// instead of its long advice and a core dump; its other remarks while connecting are about
// the same connection and are left out.
void ExitWhenTheDisplayFails(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) {
    std::cerr << kDisplayUnreachable;
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  RestartWithLargePages(argv);
  if (!DisplayNamed()) {
    std::cerr << kNoDisplay;
    return EXIT_FAILURE;
  }
  // The program reads no command line: Qt is given the program's name and nothing more.
  int qtArgc = argc > 0 ? 1 : 0;
  const QtMessageHandler previous = qInstallMessageHandler(ExitWhenTheDisplayFails);
  QApplication qt(qtArgc, argv);
  qInstallMessageHandler(previous);
  // Desktops match the window to its desktop entry, and so to its name and icon, by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(MAZE_APP_ID));

  TApplication Application(SW_SHOWNORMAL);
  return StartUp(Application);
}
