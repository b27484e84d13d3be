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

// The program's own message box, modal to the whole program: while it is up the program's
// other windows take no input; afterwards the window that was active gets its focus back. It
// fits the screen whatever the message: a long one wraps, anywhere within a word too long for
// a row, and scrolls, and OK stays in reach. The message shows as plain text, and what Ctrl+C
// copies (the selection, or else the whole message) is the message's own characters.
void ShowModalErrorBox(const ErrorBox& box);
