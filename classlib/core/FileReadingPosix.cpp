#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "CodePage.h"
#include "FileDescriptor.h"
#include "FileNameRule.h"
#include "FileReading.h"
#include "FileWriters.h"

namespace {

// What the name is handed to the file system as: a typed name in the system's encoding, a
// given one as it is.
std::string PathOf(const FileName& file) {
  return file.IsTyped() ? Cp1252ToUtf8(file.Name()) : file.Name();
}

// What a name may open: a regular file, and for a given name a pipe or FIFO too. Asked before
// opening, so that no device is ever opened.
bool MayRead(const FileName& file, mode_t mode) noexcept {
  return S_ISREG(mode) || (!file.IsTyped() && S_ISFIFO(mode));
}

// Why a name may not open what it names.
std::string KindRefused(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a file";
  return "it is not a file";
}

[[noreturn]] void RaiseSystemError(const FileName& file) {
  RaiseCannotOpen(file, SystemCause(errno));
}

FileDescriptor OpenNamed(const FileName& file, struct stat& status) {
  if (NamesNoFile(file)) RaiseCannotOpen(file, WhyNamesNoFile(file));
  const std::string path = PathOf(file);
  if (::stat(path.c_str(), &status) != 0) RaiseSystemError(file);
  if (!MayRead(file, status.st_mode)) RaiseCannotOpen(file, KindRefused(status.st_mode));
  const mode_t kind = status.st_mode & S_IFMT;
  // Only a FIFO's opening may wait, for a program to write it; anything else opens at once,
  // also when it was swapped for something else since it was asked about.
  const int wait = S_ISFIFO(kind) ? 0 : O_NONBLOCK;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | wait));
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0) RaiseSystemError(file);
  if ((status.st_mode & S_IFMT) != kind) RaiseCannotOpen(file, "it changed while it was opened");
  if (S_ISREG(kind)) {
    if (auto reason = ReasonNotToRead(fd.Get(), status)) RaiseCannotOpen(file, std::move(*reason));
  }
  return fd;
}

// Standard input is read from a descriptor of its own, so that reading ends with standard
// input left open.
FileDescriptor OpenStandardInput(const FileName& file, struct stat& status) {
  FileDescriptor fd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0) RaiseSystemError(file);
  return fd;
}

// Waits until a descriptor that someone made non-blocking has something to read.
bool WaitForInput(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

// A file that opens but cannot be read to its end, as some of the system's own files cannot,
// is a file that could not be opened for reading: the user sees the one file error.
std::size_t ReadToEnd(int fd, off_t expectedSize, const FileName& file, FileContent& content) {
  // One byte beyond the expected size, so that the end is seen without growing the buffer.
  std::size_t size = static_cast<std::size_t>(expectedSize > 0 ? expectedSize : 0) + 1;
  char* data = content.Resize(size, 0);
  std::size_t filled = 0;
  for (;;) {
    if (filled == size) {
      size *= 2;
      data = content.Resize(size, filled);
    }
    const ssize_t count = ::read(fd, data + filled, size - filled);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR || (errno == EAGAIN && WaitForInput(fd))) continue;
      RaiseSystemError(file);
    }
    filled += static_cast<std::size_t>(count);
  }
  return filled;
}

bool SameTime(const timespec& a, const timespec& b) noexcept {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Another program may open the file for writing after it was looked at, and nothing here can
// stop it; a file that changed while it was read is refused rather than read half old, half
// new.
bool ChangedSince(int fd, const struct stat& before) {
  struct stat after {};
  return ::fstat(fd, &after) != 0 || after.st_size != before.st_size ||
         !SameTime(after.st_mtim, before.st_mtim) || !SameTime(after.st_ctim, before.st_ctim);
}

}  // namespace

std::size_t ReadFileInto(const FileName& file, FileContent& content) {
  struct stat status {};
  if (file.IsStandardInput()) {
    const FileDescriptor input = OpenStandardInput(file, status);
    return ReadToEnd(input.Get(), 0, file, content);
  }
  const FileDescriptor fd = OpenNamed(file, status);
  const bool regular = S_ISREG(status.st_mode);
  const std::size_t length = ReadToEnd(fd.Get(), regular ? status.st_size : 0, file, content);
  if (regular && ChangedSince(fd.Get(), status)) {
    RaiseCannotOpen(file, "it changed while it was read");
  }
  return length;
}
