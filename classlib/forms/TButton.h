#pragma once

#include <QPushButton>
#include <functional>
#include <string_view>

#include "classlib/core/TObject.h"
#include "classlib/forms/TForm.h"

// A push button. A click, or Enter or Space while it has the focus, calls OnClick with the
// button as the sender. It is neither the window's default button nor its cancel button.
class TButton : public TObject {
 public:
  TButton(TForm& owner, const ControlDesign& design);

  std::function<void(TObject* Sender)> OnClick;

  // Presses the button as the user would.
  void Click() { widget_.click(); }

  QPushButton& Widget() noexcept { return widget_; }

 private:
  // Enter presses a focused button too, without making it a default button.
  class ButtonWidget final : public QPushButton {
   protected:
    void keyPressEvent(QKeyEvent* event) override;
  };

  ButtonWidget widget_;
};
