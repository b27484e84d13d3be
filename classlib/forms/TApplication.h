#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/forms/ErrorBox.h"
#include "classlib/forms/TForm.h"

class Exception;

// How the program was asked to show its window when it was started. Windows' own headers
// define the same values as macros.
#ifndef SW_SHOWNORMAL
inline constexpr int SW_SHOWNORMAL = 1;
#endif
#ifndef SW_SHOWMAXIMIZED
inline constexpr int SW_SHOWMAXIMIZED = 3;
#endif
#ifndef SW_SHOWMINNOACTIVE
inline constexpr int SW_SHOWMINNOACTIVE = 7;
#endif

// The title an executable's file name gives: the part after the last "/", cut before its
// first ".", with every character after the first in lower case ("MAZE.Demo.EXE" is "Maze").
std::string TitleFromExecutableName(std::string_view path);

// The application object: owns the program's windows, runs the message loop and shows the
// errors that end event handlers. The window system must be open before it is made and stay
// open until it is gone (the class library's entry point sees to both).
class TApplication {
 public:
  explicit TApplication(int showCommand = SW_SHOWNORMAL);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  const std::string& Title() const noexcept { return title_; }
  TForm* MainForm() const noexcept { return forms_.empty() ? nullptr : forms_.front().get(); }

  void Initialize() {}

  // Creates a window of class Form and stores it in `reference`; the first one becomes the
  // main window. When its construction fails, `reference` is null and the error goes on.
  template <typename Form>
  void CreateForm(Form*& reference) {
    reference = nullptr;
    auto form = std::make_unique<Form>(*this);
    Form* const created = form.get();
    Adopt(std::move(form), [&reference] { reference = nullptr; });
    reference = created;
  }

  // Shows the main window as the program was started, then handles events until the main
  // window is closed.
  void Run();

  // Shows the error box for `error`.
  void ShowException(const Exception& error);

  // Runs an event handler. An exception that escapes it ends only the handler: the error box
  // shows it (nothing for EAbort) and the program goes on.
  void HandleEvent(const std::function<void()>& handler) noexcept;

  // Replaces the error box, so that tests can watch errors without a dialog.
  void SetErrorBoxPresenter(ErrorBoxPresenter presenter) { presenter_ = std::move(presenter); }

 private:
  void Adopt(std::unique_ptr<TForm> form, std::function<void()> forgetReference);
  void HandleException(std::exception_ptr error) noexcept;

  std::string title_;
  int showCommand_;
  ErrorBoxPresenter presenter_;
  std::vector<std::unique_ptr<TForm>> forms_;
  // Clears the program's references to its windows when the windows go.
  std::vector<std::function<void()>> referenceResets_;
};
