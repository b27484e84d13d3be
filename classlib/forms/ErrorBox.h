#pragma once

#include <functional>
#include <string>

// What the error box shows: the application's title and the error's text, both 8-bit text.
// It always has the error icon and one OK button.
struct ErrorBox {
  std::string title;
  std::string text;
};

// Shows an error box and returns when it has been closed.
using ErrorBoxPresenter = std::function<void(const ErrorBox&)>;

// The system's message box, modal to the whole program. While it is up the program's other
// windows take no input; afterwards the window that was active gets its focus back.
void ShowModalErrorBox(const ErrorBox& box);
