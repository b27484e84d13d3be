/*
 * Has the system word an error number in UTF-16, or gives "error" and the number when it cannot,
 * and returns the trimmed words in UTF-8.
 */
#include <windows.h>

#include "CodePage.h"
#include "SystemMessage.h"

std::string SystemMessage(unsigned long error) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0) return "error " + std::to_string(error);
  std::u16string text(buffer, buffer + length);
  ::LocalFree(buffer);
  // System messages end with CR LF.
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) {
    text.pop_back();
  }
  return Utf16ToUtf8(text);
}
