#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "FileDescriptor.h"
#include "FileWriting.h"
#include "SystemMessage.h"

namespace {

// How long a FIFO is given to find a reader: long enough for a reader started beside the
// program, short enough that no one waits for a reader that never comes.
constexpr auto kReaderWait = std::chrono::seconds(1);
constexpr auto kReaderPoll = std::chrono::milliseconds(10);
constexpr int kMostLinksFollowed = 40;      // as the system follows them
constexpr std::size_t kMostNameKept = 200;  // of the target's name, in the new file's

std::string Reason(int error) { return SystemMessage(static_cast<unsigned long>(error)); }

bool SameFile(const struct stat& a, const struct stat& b) noexcept {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The directory part of a name, with its last slash; empty for a name in the current directory.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name a chain of links ends at, which may not be there yet; the name itself when it is
// no link. The directory of that name is where the new file goes, so that renaming it is one
// step on one file system.
std::optional<std::string> FollowLinks(std::string path, int& error) {
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      error = errno;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
    if (length < 0 || length == sizeof link) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return std::nullopt;
    }
    const std::string next(link, static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : DirectoryOf(path) + next;
  }
  error = ELOOP;
  return std::nullopt;
}

// A new file of this program's own beside the target, removed again unless it was renamed.
class NewFile {
 public:
  explicit NewFile(const std::string& target) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    const std::size_t slash = target.rfind('/') + 1;  // 0 when there is none
    // Cut short, so that the new name fits where the target's own name just fits.
    const std::string stem =
        target.substr(0, slash) + "." + target.substr(slash, kMostNameKept) + ".";
    for (int attempt = 0; attempt < 100 && !fd_.IsOpen(); ++attempt) {
      name_ = stem;
      for (int i = 0; i < 6; ++i) name_ += kLetters[letter(random)];
      // Made as the system makes any new file, with the user's permission mask applied.
      fd_ = FileDescriptor(::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (!fd_.IsOpen() && errno != EEXIST) break;
    }
    error_ = fd_.IsOpen() ? 0 : errno;
    made_ = fd_.IsOpen();
  }
  ~NewFile() {
    fd_.Close();
    if (made_ && !renamed_) ::unlink(name_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // The system's error in making the file, else 0.
  int Error() const noexcept { return error_; }

  // Gives the new file the old one's owner, where this user may, and permissions.
  void TakeOver(const struct stat& old) const noexcept {
    (void)!::fchown(fd_.Get(), old.st_uid, old.st_gid);
    (void)!::fchmod(fd_.Get(), old.st_mode & 07777);
  }

  // Writes the content and sees it onto the disk; the system's error, else 0.
  int Write(std::string_view content) {
    if (const int error = WriteAll(fd_.Get(), content)) return error;
    if (::fsync(fd_.Get()) != 0) return errno;
    return fd_.Close();
  }

  int RenameTo(const std::string& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string name_;
  FileDescriptor fd_{-1};
  int error_ = 0;
  bool made_ = false;
  bool renamed_ = false;
};

std::optional<std::string> ReplaceFile(const std::string& target, const struct stat* old,
                                       std::string_view content) {
  int error = 0;
  const auto real = FollowLinks(target, error);
  if (!real) return Reason(error);
  struct stat found {};
  // A name that leads to the file only by a way that cannot be renamed over, such as the
  // link of an open descriptor to a file since deleted, is left alone.
  if (old != nullptr && (::stat(real->c_str(), &found) != 0 || !SameFile(found, *old))) {
    return "the file cannot be replaced under its own name";
  }
  // A file its owner made read-only is not replaced behind its back.
  if (old != nullptr && ::faccessat(AT_FDCWD, real->c_str(), W_OK, AT_EACCESS) != 0) {
    return Reason(errno);
  }
  NewFile file(*real);
  if (file.Error() != 0) return Reason(file.Error());
  if (old != nullptr) file.TakeOver(*old);
  if (const int failure = file.Write(content)) return Reason(failure);
  if (const int failure = file.RenameTo(*real)) return Reason(failure);
  return std::nullopt;
}

// Opens a FIFO or a device for writing without waiting at the opening: a FIFO with no reader
// is tried again until one comes or the wait is over.
FileDescriptor OpenInPlace(const std::string& target, bool fifo) {
  const auto giveUp = std::chrono::steady_clock::now() + kReaderWait;
  for (;;) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.IsOpen() || !fifo || errno != ENXIO || std::chrono::steady_clock::now() >= giveUp) {
      return fd;
    }
    std::this_thread::sleep_for(kReaderPoll);
  }
}

std::optional<std::string> WriteInPlace(const std::string& target, bool fifo,
                                        std::string_view content) {
  FileDescriptor fd = OpenInPlace(target, fifo);
  if (!fd.IsOpen()) {
    return fifo && errno == ENXIO ? "no program opened the FIFO for reading" : Reason(errno);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) return Reason(errno);
  // Swapped for a regular file since it was looked at: writing over it in place would leave
  // its old end behind.
  if (S_ISREG(status.st_mode)) return "the file changed while it was opened";
  // From here on a write may wait for a slow reader, as any program's does.
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  if (const int error = WriteAll(fd.Get(), content)) return Reason(error);
  if (const int error = fd.Close()) return Reason(error);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& name, std::string_view data) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) {
    if (errno != ENOENT) return Reason(errno);
    return ReplaceFile(name, nullptr, data);
  }
  if (S_ISREG(status.st_mode)) return ReplaceFile(name, &status, data);
  if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
    return WriteInPlace(name, S_ISFIFO(status.st_mode), data);
  }
  if (S_ISDIR(status.st_mode)) return Reason(EISDIR);
  return "not a file, a character device or a FIFO";
}

bool WouldReplace(const std::string& target, const std::string& input) {
  struct stat written {};
  struct stat read {};
  if (::stat(target.c_str(), &written) != 0 || !S_ISREG(written.st_mode)) return false;
  const int found = input == "-" ? ::fstat(STDIN_FILENO, &read) : ::stat(input.c_str(), &read);
  return found == 0 && S_ISREG(read.st_mode) && SameFile(written, read);
}
