/*
 * Converts between the library's 8-bit code-page text and the wide strings of the Win32 API, and
 * reads and sets window text with it. The UTF-16 units are copied one for one, because wchar_t and
 * char16_t are both 16 bits on Windows.
 */
#include "classlib/forms/win32/Win32Text.h"

#include "classlib/core/CodePage.h"

std::wstring ToWide(std::string_view text) {
  const std::u16string units = Cp1252ToUtf16(text);
  return std::wstring(units.begin(), units.end());
}

std::string FromWide(std::wstring_view text) {
  // On Windows wchar_t holds UTF-16 units, so the same memory can be read as char16_t.
  return Utf16ToCp1252(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

bool SetText(HWND window, std::string_view text) {
  return ::SetWindowTextW(window, ToWide(text).c_str()) != FALSE;
}

std::wstring WideTextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  // An empty text, or a failed call, gives an empty string and no further call.
  if (length <= 0) return {};
  // The extra unit is for the terminator that GetWindowTextW writes.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  // Keeps only what was copied. For "Hello": length 5, buffer 6, copied 5, size 5. A failure gives
  // an empty string.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

std::string TextOf(HWND window) { return FromWide(WideTextOf(window)); }
