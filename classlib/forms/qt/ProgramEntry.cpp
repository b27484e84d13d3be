// The program's entry point on Qt: opens the display, then hands over to the program's
// start-up routine.

#include "classlib/forms/ProgramEntry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "classlib/core/TerminalText.h"
#include "classlib/forms/TApplication.h"

namespace {

constexpr const char* kNoDisplay =
    "maze: there is no display to open the window on (set DISPLAY, or run it under xvfb-run)\n";
constexpr const char* kDisplayUnreachable =
    "maze: the display could not be reached, so the window cannot open (is DISPLAY right?)\n";

// The value of an environment variable that is set and not empty, or none.
const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool DisplayNamed() {
  return Setting("QT_QPA_PLATFORM") || Setting("DISPLAY") || Setting("WAYLAND_DISPLAY");
}

// What could not be reached: the platform that QT_QPA_PLATFORM names, when it names one, else
// the display.
std::string UnreachableLine() {
  if (const char* platform = Setting("QT_QPA_PLATFORM")) {
    return "maze: the window platform \"" + TerminalLine(platform) +
           "\" named by QT_QPA_PLATFORM could not be started, so the window cannot open\n";
  }
  return kDisplayUnreachable;
}

// Qt ends the process when it cannot reach the display it was given. Say so in one line
// instead of its long advice and a core dump; its other remarks while connecting are about
// the same connection and are left out.
void ExitWhenTheDisplayFails(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) {
    std::cerr << UnreachableLine();
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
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
