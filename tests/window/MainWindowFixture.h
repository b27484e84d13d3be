#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unit1.h"
#include "WindowProbe.h"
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
  void ShowAndActivate() { ASSERT_TRUE(ShowActive(*Form1)); }

  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const ErrorBox& box : errorBoxes) texts.push_back(box.text);
    return texts;
  }

  TApplication application{SW_SHOWNORMAL};
  std::vector<ErrorBox> errorBoxes;
  ScratchDirectory dir;
};

// The maze command run from the window on a maze file of the test's own.
class MazePress : public MainWindow {
 protected:
  void Press(const std::string& content, const std::string& rows, const std::string& cols) {
    Form1->Edit1->SetText(dir.Write("maze.txt", content));
    Form1->Edit2->SetText(rows);
    Form1->Edit3->SetText(cols);
    Form1->Button2->Click();
  }
};

// The text viewer run from the window on a file of the test's own.
class TextViewer : public MainWindow {
 protected:
  void View(const std::string& content) {
    Form1->Edit1->SetText(dir.Write("viewed.txt", content));
    Form1->Button1->Click();
  }
};
