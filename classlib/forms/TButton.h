#pragma once

#include <functional>
#include <memory>

#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// The window system's push button, which the back end defines.
class ButtonWidget;

// A push button. A click, or Enter or Space while it has the focus, calls OnClick with the
// button as the sender. It is neither the window's default button nor its cancel button.
class TButton : public TObject {
 public:
  TButton(TForm& owner, const ControlDesign& design);
  ~TButton() override;

  std::function<void(TObject* Sender)> OnClick;

  // Presses the button as the user would.
  void Click();

  ButtonWidget& Widget() noexcept { return *widget_; }

 private:
  std::unique_ptr<ButtonWidget> widget_;
};
