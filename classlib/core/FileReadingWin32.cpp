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
  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;
};

// The name as the system takes it: a typed name as the characters the code page's bytes stand
// for, whatever code page the system itself is set to; a given one as the Unicode name it was.
std::wstring SystemName(const FileName& file) {
  std::u16string name;
  if (file.IsTyped()) {
    name = Cp1252ToUtf16(file.Name());
  } else if (const auto unicode = Utf8ToUtf16(file.Name())) {
    name = *unicode;
  } else {
    RaiseCannotOpen(file, "the name is not valid UTF-8");
  }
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

// What a name may open: a file on a disk, and for a given name a pipe too. A console or a
// device could make the read wait for ever.
bool MayRead(const FileName& file, DWORD type) noexcept {
  return type == FILE_TYPE_DISK || (!file.IsTyped() && type == FILE_TYPE_PIPE);
}

// The cause of a failed open in the words the POSIX side's system uses, where they mean the
// same, so that the tools tell it alike on both; the system's own words otherwise.
std::string CauseOf(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:  // the one error that sharing gives
      return "another program holds it open for writing";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_FILENAME_EXCED_RANGE:
      return "File name too long";
    default:
      return SystemCause(error);
  }
}

[[noreturn]] void RaiseSystemError(const FileName& file, DWORD error) {
  RaiseCannotOpen(file, CauseOf(error));
}

std::string KindRefused(DWORD type) {
  return type == FILE_TYPE_PIPE ? "it is a pipe, not a file" : "it is a device, not a file";
}

// Room for the whole file and one byte more, so that the end is seen without growing; a pipe
// or a console has no size to tell.
std::size_t ExpectedSize(HANDLE file, const FileName& fileName) {
  if (::GetFileType(file) != FILE_TYPE_DISK) return 1;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size)) RaiseSystemError(fileName, ::GetLastError());
  if (static_cast<unsigned long long>(size.QuadPart) >= std::numeric_limits<std::size_t>::max()) {
    throw std::bad_alloc();
  }
  return static_cast<std::size_t>(size.QuadPart) + 1;
}

// A file that opens but cannot be read to its end is a file that could not be opened for
// reading: the user sees the one file error.
std::size_t ReadToEnd(HANDLE file, const FileName& fileName, FileContent& content) {
  std::size_t size = ExpectedSize(file, fileName);
  char* data = content.Resize(size, 0);
  std::size_t filled = 0;
  for (;;) {
    if (filled == size) {
      size *= 2;
      data = content.Resize(size, filled);
    }
    const auto request =
        static_cast<DWORD>(std::min<std::size_t>(size - filled, std::numeric_limits<DWORD>::max()));
    DWORD count = 0;
    if (!::ReadFile(file, data + filled, request, &count, nullptr)) {
      // The writer closed its end of the pipe, or its server hung up: the text ends here.
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) break;
      RaiseSystemError(fileName, error);
    }
    if (count == 0) break;
    filled += count;
  }
  return filled;
}

}  // namespace

std::size_t ReadFileInto(const FileName& file, FileContent& content) {
  if (file.IsStandardInput()) return ReadToEnd(::GetStdHandle(STD_INPUT_HANDLE), file, content);
  if (NamesNoFile(file)) RaiseCannotOpen(file, WhyNamesNoFile(file));
  const std::wstring name = SystemName(file);
  const FileHandle opened(OpenShared(name));
  if (!opened.IsOpen()) {
    const DWORD error = ::GetLastError();
    // The system opens no directory for reading, and says only that access is denied.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      RaiseCannotOpen(file, "it is a directory");
    }
    RaiseSystemError(file, error);
  }
  const DWORD type = ::GetFileType(opened.Get());
  if (!MayRead(file, type)) RaiseCannotOpen(file, KindRefused(type));
  return ReadToEnd(opened.Get(), file, content);
}
