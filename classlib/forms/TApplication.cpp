/*
 * Derives the title from the executable's name, owns the windows and routes errors: HandleEvent
 * catches what a handler throws, HandleException gives it to PresentException with ShowException
 * as the way to show it, and ShowException hands the title and box text to the presenter, which is
 * the modal error box unless replaced.
 */
#include "TApplication.h"

#include <cstdio>

#include "classlib/core/CodePage.h"
#include "classlib/core/ErrorDisplay.h"
#include "classlib/core/Exceptions.h"
#include "classlib/forms/WindowSystem.h"

namespace {

char LowerCase(char c) {
  const auto code = static_cast<unsigned char>(c);
  // Only ASCII capitals and the code-page bytes 0xC0 to 0xDE, less 0xD7, are lowered, each by
  // 0x20.
  if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) {
    return static_cast<char>(code + 0x20);
  }
  return c;
}

}  // namespace

std::string TitleFromExecutableName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title = OutsideTextToCp1252(name);
  // The loop starts at 1, so the first character keeps its case: "MAZE" gives "Maze".
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = LowerCase(title[i]);
  return title;
}

TApplication::TApplication(int showCommand)
    : title_(TitleFromExecutableName(ExecutablePath())),
      showCommand_(showCommand),
      presenter_(ShowModalErrorBox) {
  UseApplicationIcon();
}

TApplication::~TApplication() {
  // The program's references are cleared before any window is destroyed.
  for (const auto& reset : referenceResets_) reset();
  // Later windows may refer to earlier ones; the main window goes last.
  while (!forms_.empty()) forms_.pop_back();
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> forgetReference) {
  // If creating the window throws, the form is destroyed with `form` and neither list grows, so
  // CreateForm leaves its reference null.
  form->CreateWindowHandle();
  forms_.push_back(std::move(form));
  referenceResets_.push_back(std::move(forgetReference));
}

void TApplication::Run() {
  TForm* const main = MainForm();
  if (main != nullptr) RunUntilClosed(*main, showCommand_);
}

void TApplication::ShowException(const Exception& error) {
  presenter_(ErrorBox{title_, ErrorBoxText(error.Message())});
}

void TApplication::HandleEvent(const std::function<void()>& handler) noexcept {
  try {
    handler();
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
  ReleaseMouseCapture();
  try {
    PresentException(error, [this](const Exception& shown) { ShowException(shown); });
  } catch (...) {
    // Showing the box failed too (no memory left for it): the program must still go on.
    std::fputs("An error could not be shown.\n", stderr);
  }
}
