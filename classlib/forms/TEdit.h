#pragma once

#include <QLineEdit>
#include <string>
#include <string_view>

#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// A single-line text box. When the focus enters it by the keyboard, its whole text is
// selected, so that typing replaces it.
class TEdit : public TObject {
 public:
  TEdit(TForm& owner, const ControlDesign& design);

  std::string Text() const;
  void SetText(std::string_view text);

  QLineEdit& Widget() noexcept { return widget_; }

 private:
  QLineEdit widget_;
};
