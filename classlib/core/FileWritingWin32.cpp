#include <windows.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "CodePage.h"
#include "FileWriting.h"

namespace {

// The system's own words for an error, without the line break it ends them with.
std::string SystemMessage(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0) return "error " + std::to_string(error);
  std::u16string text(buffer, buffer + length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) {
    text.pop_back();
  }
  return Utf16ToUtf8(text);
}

// Owns a handle opened for writing; Close reports whether the data reached the file.
class OutputFile {
 public:
  explicit OutputFile(const std::wstring& name)
      : handle_(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OutputFile() {
    if (IsOpen()) ::CloseHandle(handle_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }

  bool IsDiskFile() const noexcept { return ::GetFileType(handle_) == FILE_TYPE_DISK; }

  bool WriteAll(std::string_view data) noexcept {
    while (!data.empty()) {
      const auto request =
          static_cast<DWORD>(std::min<std::size_t>(data.size(), std::numeric_limits<DWORD>::max()));
      DWORD written = 0;
      if (!::WriteFile(handle_, data.data(), request, &written, nullptr)) return false;
      if (written == 0) {
        ::SetLastError(ERROR_WRITE_FAULT);
        return false;
      }
      data.remove_prefix(written);
    }
    return true;
  }

  bool Close() noexcept { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& name, std::string_view data) {
  const auto unicodeName = Utf8ToUtf16(name);
  if (!unicodeName || unicodeName->find(u'\0') != std::u16string::npos) {
    return SystemMessage(ERROR_INVALID_NAME);
  }
  const std::wstring systemName(unicodeName->begin(), unicodeName->end());
  OutputFile file(systemName);
  if (!file.IsOpen()) return SystemMessage(::GetLastError());
  const bool onDisk = file.IsDiskFile();
  if (file.WriteAll(data) && file.Close()) return std::nullopt;
  const DWORD error = ::GetLastError();
  if (onDisk) ::DeleteFileW(systemName.c_str());
  return SystemMessage(error);
}
