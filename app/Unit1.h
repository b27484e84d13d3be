#pragma once

#include <memory>

#include "classlib/forms/TApplication.h"
#include "classlib/forms/TButton.h"
#include "classlib/forms/TEdit.h"
#include "classlib/forms/TForm.h"
#include "classlib/forms/TMemo.h"

// The main window: a text file viewer (Memo1, Button1) and the maze command (Edit1 to Edit3,
// Button2, Memo2 to Memo4). Edit1 names the file for both.
class TForm1 : public TForm {
 public:
  explicit TForm1(TApplication& Owner);

  std::unique_ptr<TMemo> Memo1;
  std::unique_ptr<TMemo> Memo2;
  std::unique_ptr<TMemo> Memo3;
  std::unique_ptr<TButton> Button1;
  std::unique_ptr<TEdit> Edit1;
  std::unique_ptr<TButton> Button2;
  std::unique_ptr<TEdit> Edit2;
  std::unique_ptr<TEdit> Edit3;
  std::unique_ptr<TMemo> Memo4;

  // Shows the lines of the file named in Edit1 in Memo1.
  void Button1Click(TObject* Sender);
  // Runs the maze command on Edit1 to Edit3, with its results in Memo2 to Memo4.
  void Button2Click(TObject* Sender);
};

// The program's one main window; null until it is created.
extern TForm1* Form1;
