#pragma once

#include <functional>
#include <string>
#include <string_view>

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

// The message as the box is given it: a box wraps a line only where it may break, and a long
// file name may hold no such place, so it would run off the screen. A run of more than 40
// characters with no blank gets invisible break opportunities (U+200B), so that every
// character of it is shown.
std::u16string WithBreakOpportunities(std::u16string_view text);
