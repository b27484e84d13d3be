#pragma once

#include <exception>
#include <string>

#include "classlib/core/ErrorDisplay.h"
#include "classlib/core/Exceptions.h"

// What the window would show for an escaped error: the class it is shown as, and the error
// box's text. Empty for the silent exception.
inline std::string ShownError(std::exception_ptr error) {
  std::string shown;
  PresentException(error, [&](const Exception& e) {
    shown = std::string(e.ClassName()) + ": " + ErrorBoxText(e.Message());
  });
  return shown;
}
