#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <memory>

#include "CodePage.h"
#include "CommandLine.h"

namespace {

struct LocalFreeDeleter {
  void operator()(LPWSTR* arguments) const noexcept { ::LocalFree(arguments); }
};

}  // namespace

// The 8-bit arguments are left aside: the Unicode command line holds every character typed.
std::vector<std::string> CommandLineArguments(int, char*[]) {
  int count = 0;
  const std::unique_ptr<LPWSTR[], LocalFreeDeleter> arguments(
      ::CommandLineToArgvW(::GetCommandLineW(), &count));
  std::vector<std::string> texts;
  for (int i = 1; arguments && i < count; ++i) {
    const std::wstring_view argument(arguments[i]);
    texts.push_back(Utf16ToUtf8(std::u16string(argument.begin(), argument.end())));
  }
  return texts;
}
