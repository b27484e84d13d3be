#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "CodePage.h"
#include "FileNameRule.h"
#include "FileReading.h"

namespace {

// Owns an open file descriptor and closes it however reading ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const noexcept { return fd_; }
  bool IsOpen() const noexcept { return fd_ >= 0; }

 private:
  int fd_;
};

// A read lease is granted only while no one has the file open for writing, which is how this
// platform tells that another program is writing it. The lease is given back at once: it is a
// question, not a lock. Where leases are not offered (another owner's file, some file
// systems), nothing can be told and the file is read.
bool AnotherProgramIsWriting(int fd) {
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
}

FileDescriptor OpenForReading(std::string_view fileName, struct stat& status) {
  if (NamesNoFile(fileName)) RaiseCannotOpen(fileName);
  const std::string path = Cp1252ToUtf8(fileName);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      AnotherProgramIsWriting(file.Get())) {
    RaiseCannotOpen(fileName);
  }
  return file;
}

// A file that opens but cannot be read to its end, as some of the system's own files cannot,
// is a file that could not be opened for reading: the user sees the one file error.
std::string ReadToEnd(int fd, off_t expectedSize, std::string_view fileName) {
  std::string content;
  // One byte beyond the expected size, so that the end is seen without growing the buffer.
  content.resize(static_cast<std::size_t>(expectedSize > 0 ? expectedSize : 0) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) content.resize(content.size() * 2);
    const ssize_t count = ::read(fd, content.data() + filled, content.size() - filled);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      RaiseCannotOpen(fileName);
    }
    filled += static_cast<std::size_t>(count);
  }
  content.resize(filled);
  return content;
}

}  // namespace

std::string ReadWholeFile(std::string_view fileName) {
  struct stat status {};
  const FileDescriptor file = OpenForReading(fileName, status);
  return ReadToEnd(file.Get(), status.st_size, fileName);
}
