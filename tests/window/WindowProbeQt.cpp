/*
 * Implements the window probe on Qt. Memo text is read through its widget's layout rows, catching
 * up means processing pending events, and window state is read from the form's Qt window.
 */
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "MemoRowsQt.h"
#include "WindowProbe.h"
#include "classlib/forms/TApplication.h"
#include "classlib/forms/TForm.h"
#include "classlib/forms/TMemo.h"
#include "classlib/forms/qt/Widgets.h"

std::string ShownIn(TMemo& memo) { return ShownRows(memo.Widget()); }

void LetWidgetsCatchUp() { QApplication::processEvents(); }

bool ShowActive(TForm& form) {
  form.Show(SW_SHOWNORMAL);
  QApplication::setActiveWindow(&form.Window());
  // Gives whether the window became active within QTest's default wait.
  return QTest::qWaitForWindowActive(&form.Window());
}

bool IsShown(TForm& form) { return form.Window().isVisible(); }
bool IsMaximised(TForm& form) { return form.Window().isMaximized(); }
bool IsMinimised(TForm& form) { return form.Window().isMinimized(); }

void RunSoon(std::function<void()> task) { QTimer::singleShot(0, std::move(task)); }
