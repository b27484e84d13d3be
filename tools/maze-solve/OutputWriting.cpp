#include "OutputWriting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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

std::string CannotWrite(std::string_view what, const std::string& target, int error) {
  return "cannot write " + std::string(what) + " to " + target + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::string> WriteOutput(std::string_view content, std::string_view what,
                                       const std::string& target, std::ostream& standardOutput) {
  if (target == "-") {
    standardOutput.write(content.data(), static_cast<std::streamsize>(content.size()));
    standardOutput.flush();
    if (!standardOutput) return "cannot write " + std::string(what) + " to standard output";
    return std::nullopt;
  }
  OutputFile file(target);
  if (!file.IsOpen()) return CannotWrite(what, target, errno);
  const bool regular = file.IsRegularFile();
  if (file.WriteAll(content) && file.Close()) return std::nullopt;
  const int error = errno;
  // A half-written file is removed; a device or a pipe is left alone.
  if (regular) ::unlink(target.c_str());
  return CannotWrite(what, target, error);
}
