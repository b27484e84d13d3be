#include <windows.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

#include "CodePage.h"
#include "FileWriting.h"
#include "SystemMessage.h"

namespace {

// Owns a handle and closes it when it goes; Close reports whether the data reached the file.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) noexcept : handle_(handle) {}
  ~Handle() {
    if (IsOpen()) ::CloseHandle(handle_);
  }
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE Get() const noexcept { return handle_; }
  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() noexcept { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view data) noexcept {
  while (!data.empty()) {
    const auto request =
        static_cast<DWORD>(std::min<std::size_t>(data.size(), std::numeric_limits<DWORD>::max()));
    DWORD written = 0;
    if (!::WriteFile(file, data.data(), request, &written, nullptr)) return false;
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    data.remove_prefix(written);
  }
  return true;
}

std::optional<std::wstring> SystemName(const std::string& name) {
  const auto unicodeName = Utf8ToUtf16(name);
  if (!unicodeName || unicodeName->find(u'\0') != std::u16string::npos) return std::nullopt;
  return std::wstring(unicodeName->begin(), unicodeName->end());
}

// A new file of this program's own beside the target, removed again unless it took the
// target's place.
class NewFile {
 public:
  explicit NewFile(const std::wstring& target) {
    static constexpr std::wstring_view kLetters = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    const std::size_t slash = target.find_last_of(L"\\/:") + 1;  // 0 when there is none
    const std::wstring stem = target.substr(0, slash) + L"." + target.substr(slash, 200) + L".";
    for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
      name_ = stem;
      for (int i = 0; i < 6; ++i) name_ += kLetters[letter(random)];
      file_ = Handle(::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!file_.IsOpen() && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    error_ = file_.IsOpen() ? ERROR_SUCCESS : ::GetLastError();
    made_ = file_.IsOpen();
  }
  ~NewFile() {
    if (file_.IsOpen()) file_.Close();
    if (made_ && !placed_) ::DeleteFileW(name_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  DWORD Error() const noexcept { return error_; }

  // Writes the data and sees it onto the disk; the system's error, else ERROR_SUCCESS.
  DWORD Write(std::string_view data) {
    if (!WriteAll(file_.Get(), data) || !::FlushFileBuffers(file_.Get()) || !file_.Close()) {
      return ::GetLastError();
    }
    return ERROR_SUCCESS;
  }

  // Puts the file in the target's place: an old file hands over its attributes and
  // permissions.
  DWORD Replace(const std::wstring& target, bool targetExists) {
    const bool placed =
        targetExists ? ::ReplaceFileW(target.c_str(), name_.c_str(), nullptr, 0, nullptr, nullptr)
                     : ::MoveFileExW(name_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!placed) return ::GetLastError();
    placed_ = true;
    return ERROR_SUCCESS;
  }

 private:
  std::wstring name_;
  Handle file_;
  DWORD error_ = ERROR_SUCCESS;
  bool made_ = false;
  bool placed_ = false;
};

std::optional<std::string> ReplaceFile(const std::wstring& target, bool targetExists,
                                       std::string_view data) {
  NewFile file(target);
  if (file.Error() != ERROR_SUCCESS) return SystemMessage(file.Error());
  if (const DWORD error = file.Write(data)) return SystemMessage(error);
  if (const DWORD error = file.Replace(target, targetExists)) return SystemMessage(error);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& name, std::string_view data) {
  const auto systemName = SystemName(name);
  if (!systemName) return SystemMessage(ERROR_INVALID_NAME);
  // Opened for writing as it is, neither made nor emptied: a device or a pipe is written
  // through this handle, a file on a disk is replaced instead.
  Handle existing(::CreateFileW(systemName->c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!existing.IsOpen()) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return SystemMessage(error);
    return ReplaceFile(*systemName, false, data);
  }
  if (::GetFileType(existing.Get()) == FILE_TYPE_DISK) {
    existing.Close();
    return ReplaceFile(*systemName, true, data);
  }
  if (!WriteAll(existing.Get(), data) || !existing.Close()) return SystemMessage(::GetLastError());
  return std::nullopt;
}

namespace {

// The file a handle reads, as the system tells files apart; none for anything but a file on a
// disk.
std::optional<std::pair<DWORD, ULONGLONG>> FileIdentity(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (file == INVALID_HANDLE_VALUE || file == nullptr || ::GetFileType(file) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return std::pair{information.dwVolumeSerialNumber,
                   ULONGLONG{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

std::optional<std::pair<DWORD, ULONGLONG>> FileIdentity(const std::string& name) {
  const auto systemName = SystemName(name);
  // A pipe's name is left alone: asking about it would take the pipe's one connection.
  if (!systemName || systemName->starts_with(L"\\\\.\\")) return std::nullopt;
  const Handle file(::CreateFileW(systemName->c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return FileIdentity(file.Get());
}

}  // namespace

bool WouldReplace(const std::string& target, const std::string& input) {
  const auto written = FileIdentity(target);
  if (!written) return false;
  const auto read =
      input == "-" ? FileIdentity(::GetStdHandle(STD_INPUT_HANDLE)) : FileIdentity(input);
  return read && *read == *written;
}

std::optional<StandardStream> OwnOutputReplaced(const std::string& target) {
  const auto written = FileIdentity(target);
  if (!written) return std::nullopt;
  for (const auto& [handle, stream] : {std::pair{STD_OUTPUT_HANDLE, StandardStream::kOutput},
                                       std::pair{STD_ERROR_HANDLE, StandardStream::kError}}) {
    if (FileIdentity(::GetStdHandle(handle)) == written) return stream;
  }
  return std::nullopt;
}
