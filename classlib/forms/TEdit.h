#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// The window system's single-line text box, which the back end defines.
class EditWidget;

// A single-line text box. When the focus enters it by the keyboard, its whole text is
// selected, so that typing replaces it.
class TEdit : public TObject {
 public:
  TEdit(TForm& owner, const ControlDesign& design);
  ~TEdit() override;

  std::string Text() const;
  void SetText(std::string_view text);

  EditWidget& Widget() noexcept { return *widget_; }

 private:
  std::unique_ptr<EditWidget> widget_;
};
