#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "FileWriting.h"

namespace {

// Owns a file descriptor opened for writing; Close reports whether the data reached the file.
class OutputFile {
 public:
  explicit OutputFile(const std::string& name)
      : fd_(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666)) {}
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool IsOpen() const noexcept { return fd_ >= 0; }

  bool IsRegularFile() const noexcept {
    struct stat status {};
    return ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
  }

  bool WriteAll(std::string_view data) noexcept {
    while (!data.empty()) {
      const ssize_t written = ::write(fd_, data.data(), data.size());
      if (written < 0 && errno == EINTR) continue;
      if (written == 0) errno = EIO;
      if (written <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Close() noexcept { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& name, std::string_view data) {
  OutputFile file(name);
  if (!file.IsOpen()) return std::strerror(errno);
  const bool regular = file.IsRegularFile();
  if (file.WriteAll(data) && file.Close()) return std::nullopt;
  const int error = errno;
  if (regular) ::unlink(name.c_str());
  return std::strerror(error);
}
