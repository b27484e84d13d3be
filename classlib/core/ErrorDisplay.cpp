/*
 * Turns any caught exception into a library exception for display, and ends error-box text with a
 * full stop.
 */
#include "ErrorDisplay.h"

#include "Exceptions.h"

void PresentException(std::exception_ptr error, const std::function<void(const Exception&)>& show) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
  } catch (const Exception& libraryError) {
    show(libraryError);
  } catch (...) {
    show(EExternalException(std::string(kExternalExceptionMessage)));
  }
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The cast to unsigned makes code-page bytes above 0x7F, such as accented letters, count as
  // coming after '.'.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}
