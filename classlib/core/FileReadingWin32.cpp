#include <windows.h>

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "CodePage.h"
#include "FileNameRule.h"
#include "FileReading.h"

namespace {

// Owns an open file handle and closes it however reading ends.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) noexcept : handle_(handle) {}
  ~FileHandle() {
    if (IsOpen()) ::CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  HANDLE Get() const noexcept { return handle_; }
  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// The name reaches the system as the characters the code page's bytes stand for, whatever
// code page the system itself is set to.
std::wstring SystemName(std::string_view fileName) {
  const std::u16string name = Cp1252ToUtf16(fileName);
  return std::wstring(name.begin(), name.end());
}

// Read access, shared with readers only: the open fails while another program has the file
// open for writing, and no program can open it for writing while it is read. Should the name
// lead to a pipe, the program at its other end is not allowed to act in our name.
HANDLE OpenShared(const std::wstring& name) {
  return ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN | SECURITY_SQOS_PRESENT |
                           SECURITY_ANONYMOUS,
                       nullptr);
}

std::size_t ExpectedSize(HANDLE file, std::string_view fileName) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size)) RaiseCannotOpen(fileName);
  // Room for the whole file and one byte more, so that the end is seen without growing.
  if (static_cast<unsigned long long>(size.QuadPart) >= std::numeric_limits<std::size_t>::max()) {
    throw std::bad_alloc();
  }
  return static_cast<std::size_t>(size.QuadPart) + 1;
}

// A file that opens but cannot be read to its end is a file that could not be opened for
// reading: the user sees the one file error.
std::string ReadToEnd(HANDLE file, std::string_view fileName) {
  std::string content;
  content.resize(ExpectedSize(file, fileName));
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() * 2);
    const auto request = static_cast<DWORD>(
        std::min<std::size_t>(content.size() - filled, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!::ReadFile(file, content.data() + filled, request, &count, nullptr)) {
      RaiseCannotOpen(fileName);
    }
    if (count == 0) break;
    filled += count;
  }
  content.resize(filled);
  return content;
}

}  // namespace

std::string ReadWholeFile(std::string_view fileName) {
  if (NamesNoFile(fileName)) RaiseCannotOpen(fileName);
  const FileHandle file(OpenShared(SystemName(fileName)));
  // Only files on a disk: a pipe, a console or a device could make the read wait for ever.
  if (!file.IsOpen() || ::GetFileType(file.Get()) != FILE_TYPE_DISK) RaiseCannotOpen(fileName);
  return ReadToEnd(file.Get(), fileName);
}
