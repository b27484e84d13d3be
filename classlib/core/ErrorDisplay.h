#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

class Exception;

// What a failed allocation, or any error from outside the library, shows as.
inline constexpr std::string_view kExternalExceptionMessage = "External exception EEFFACE";

// Hands `show` the exception as the library presents it: its own exceptions as they are, and
// anything else (a failed allocation, a standard-library error) as an EExternalException.
// EAbort is the silent exception: `show` is not called for it.
void PresentException(std::exception_ptr error, const std::function<void(const Exception&)>& show);

// The error box's text: the message, with a full stop added when its last character comes
// after '.' in the code page (letters, digits and most signs). A message that already ends
// in '.', in a blank or in one of the signs before '.' is left as it is.
std::string ErrorBoxText(std::string_view message);
