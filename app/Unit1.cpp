/*
 * Builds the main window's controls in the constructor, ties the two buttons' clicks to the two
 * handlers, and implements those handlers. Button1 loads the file named in Edit1 as lines and sets
 * their joined text into Memo1. Button2 hands the texts of Edit1 to Edit3 and the line lists of
 * Memo2 to Memo4 to RunMazeCommand.
 */
#include "Unit1.h"

#include "classlib/core/TStringList.h"
#include "maze/MazeCommand.h"

// Assigned when StartUp calls Application.CreateForm(Form1).
TForm1* Form1 = nullptr;

// The window's stored layout: each control with its name, its place in the client area and its
// first text (its own name), created in tab order.
TForm1::TForm1(TApplication& Owner)
    : TForm(Owner, {.caption = "Form1", .bounds = {172, 146, 544, 375}}),
      Memo1(std::make_unique<TMemo>(*this, ControlDesign{"Memo1", {8, 16, 185, 89}, "Memo1"})),
      Memo2(std::make_unique<TMemo>(*this, ControlDesign{"Memo2", {200, 16, 185, 89}, "Memo2"})),
      Memo3(std::make_unique<TMemo>(*this, ControlDesign{"Memo3", {8, 112, 185, 89}, "Memo3"})),
      Button1(
          std::make_unique<TButton>(*this, ControlDesign{"Button1", {40, 224, 75, 25}, "Button1"})),
      Edit1(std::make_unique<TEdit>(*this, ControlDesign{"Edit1", {128, 224, 121, 21}, "Edit1"})),
      Button2(
          std::make_unique<TButton>(*this, ControlDesign{"Button2", {40, 264, 75, 25}, "Button2"})),
      Edit2(std::make_unique<TEdit>(*this, ControlDesign{"Edit2", {136, 264, 121, 21}, "Edit2"})),
      Edit3(std::make_unique<TEdit>(*this, ControlDesign{"Edit3", {264, 264, 121, 21}, "Edit3"})),
      Memo4(std::make_unique<TMemo>(*this, ControlDesign{"Memo4", {200, 112, 185, 89}, "Memo4"})) {
  // The lambdas capture this; the buttons are owned by the form through its unique_ptr members, so
  // they are destroyed along with it.
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  TStringList lines;
  // Edit1's text is taken as the file name with no further checks.
  lines.LoadFromFile(Edit1->Text());
  Memo1->SetText(lines.Text());
}

// The Memo line lists are passed in the order Memo2, Memo3, Memo4; changing that order changes
// which memo gets which result.
void TForm1::Button2Click(TObject* /*Sender*/) {
  RunMazeCommand(Edit1->Text(), Edit2->Text(), Edit3->Text(), Memo2->Lines(), Memo3->Lines(),
                 Memo4->Lines());
}
