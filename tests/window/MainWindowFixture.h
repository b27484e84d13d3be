#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "Unit1.h"
#include "classlib/forms/qt/Widgets.h"
#include "tests/support/ScratchDirectory.h"

// The main window created as the program creates it, with error boxes recorded instead of
// shown.
class MainWindow : public testing::Test {
 protected:
  MainWindow() {
    application.SetErrorBoxPresenter([this](const ErrorBox& box) { errorBoxes.push_back(box); });
    application.CreateForm(Form1);
  }

  // Shows the window and makes it the active one, as after the program's start.
  void ShowAndActivate() {
    Form1->Show(SW_SHOWNORMAL);
    QApplication::setActiveWindow(&Form1->Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form1->Window()));
  }

  // Lets the widgets catch up with the texts once a command is over.
  static void LetWidgetsCatchUp() { QApplication::processEvents(); }

  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const ErrorBox& box : errorBoxes) texts.push_back(box.text);
    return texts;
  }

  TApplication application{SW_SHOWNORMAL};
  std::vector<ErrorBox> errorBoxes;
  ScratchDirectory dir;
};
