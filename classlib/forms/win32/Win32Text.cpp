#include "classlib/forms/win32/Win32Text.h"

#include "classlib/core/CodePage.h"

std::wstring ToWide(std::string_view text) {
  const std::u16string units = Cp1252ToUtf16(text);
  return std::wstring(units.begin(), units.end());
}

bool SetText(HWND window, std::string_view text) {
  return ::SetWindowTextW(window, ToWide(text).c_str()) != FALSE;
}

std::string TextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::u16string units(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied =
      ::GetWindowTextW(window, reinterpret_cast<wchar_t*>(units.data()), length + 1);
  units.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return Utf16ToCp1252(units);
}
