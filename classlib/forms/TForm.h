#pragma once

#include <functional>
#include <memory>

#include "classlib/core/TObject.h"
#include "classlib/forms/FormDesign.h"

class TApplication;
// The window system's window, which the back end defines.
class FormWindow;

// A window of the program, holding its controls at their designed places.
class TForm : public TObject {
 public:
  TForm(TApplication& owner, const FormDesign& design);
  ~TForm() override;

  TApplication& Application() const noexcept { return application_; }

  // Creates the window on the display without showing it.
  void CreateWindowHandle();
  // Shows the window maximised, minimised without activation, or normally at its bounds; the
  // first control placed gets the focus.
  void Show(int showCommand);
  void Close();
  void SetOnClose(std::function<void()> onClose);

  FormWindow& Window() noexcept { return *window_; }

 private:
  TApplication& application_;
  std::unique_ptr<FormWindow> window_;
};
