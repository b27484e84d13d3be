#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <variant>

#include "FileDescriptor.h"
#include "FileWriting.h"
#include "RemovalOnSignal.h"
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

// Where a name leads, looked up once. Everything after is done relative to the directory
// opened here, so that a directory or a link swapped in by someone else later changes nothing.
struct InDirectory {
  FileDescriptor directory{-1};
  std::string name;  // in the directory, no slash
};
// A name that is not there yet: a new file of that name goes into the directory.
struct Missing : InDirectory {};
// A regular file, to be replaced.
struct Existing : InDirectory {
  struct stat status {};
};
// A character device or a FIFO, written in place through the name as the system follows it.
struct InPlace : InDirectory {
  bool fifo = false;
};
using Target = std::variant<Missing, Existing, InPlace, std::string /* why it cannot be written */>;

// The directory part of a name, with its last slash; empty for a name in the current directory.
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// As the system's own rule for links in shared directories has it: a link in a directory that
// everyone may write and only owners may remove from (as /tmp) is followed only when this user
// or the directory's owner made it, so that no one can plant a link there that leads this
// program's files where they choose.
bool MayFollow(int directory, const struct stat& link) {
  struct stat shared {};
  if (::fstat(directory, &shared) != 0) return false;
  const bool plantable = (shared.st_mode & S_ISVTX) != 0 && (shared.st_mode & S_IWOTH) != 0;
  return !plantable || link.st_uid == ::geteuid() || link.st_uid == shared.st_uid;
}

// Follows the name's links to where it ends, looking at each part once: a name found missing
// stays the name to make, whatever appears there later.
Target LookUp(std::string path) {
  // What the system finds at the end of the first link, so that a link only the system can
  // follow (one of /proc's, to a device, a pipe or a file since deleted) is taken as the system
  // takes it, never for another name.
  struct stat followed {};
  bool leadsSomewhere = false;
  bool linked = false;
  for (int links = 0; links <= kMostLinksFollowed; ++links) {
    const std::string directoryPart = DirectoryOf(path);
    InDirectory place;
    place.name = path.substr(directoryPart.size());
    if (place.name.empty()) return Reason(EISDIR);
    place.directory = FileDescriptor(::open(directoryPart.empty() ? "." : directoryPart.c_str(),
                                            O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!place.directory.IsOpen()) return Reason(errno);
    const int directory = place.directory.Get();
    struct stat own {};  // the entry itself, a link not followed
    if (::fstatat(directory, place.name.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return Reason(errno);
      if (leadsSomewhere) return "the file cannot be replaced under its own name";
      return Missing{std::move(place)};
    }
    if (S_ISLNK(own.st_mode)) {
      if (!linked) {
        leadsSomewhere = ::fstatat(directory, place.name.c_str(), &followed, 0) == 0;
        // A link to a device or a pipe is written through, as the system follows it.
        if (leadsSomewhere && (S_ISCHR(followed.st_mode) || S_ISFIFO(followed.st_mode))) {
          return InPlace{std::move(place), S_ISFIFO(followed.st_mode)};
        }
      }
      if (!MayFollow(directory, own)) {
        return "the link is another user's, in a directory that everyone may write";
      }
      char link[PATH_MAX];
      const ssize_t length = ::readlinkat(directory, place.name.c_str(), link, sizeof link);
      if (length < 0 || length == sizeof link) return Reason(length < 0 ? errno : ENAMETOOLONG);
      const std::string next(link, static_cast<std::size_t>(length));
      path = next.starts_with('/') ? next : directoryPart + next;
      linked = true;
      continue;
    }
    if (S_ISCHR(own.st_mode) || S_ISFIFO(own.st_mode)) {
      return InPlace{std::move(place), S_ISFIFO(own.st_mode)};
    }
    if (S_ISDIR(own.st_mode)) return Reason(EISDIR);
    if (!S_ISREG(own.st_mode)) return "not a file, a character device or a FIFO";
    if (linked && (!leadsSomewhere || !SameFile(own, followed))) {
      return "the file cannot be replaced under its own name";
    }
    return Existing{std::move(place), own};
  }
  return Reason(ELOOP);
}

// A new file of this program's own beside the target, removed again unless it took the
// target's place, also when a signal ends the program meanwhile.
class NewFile {
 public:
  NewFile(int directory, const std::string& target) : directory_(directory) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    // Cut short, so that the new name fits where the target's own name just fits.
    std::string stem(".");
    stem.append(target, 0, kMostNameKept).push_back('.');
    const SignalsHeld held;
    for (int attempt = 0; attempt < 100 && !fd_.IsOpen(); ++attempt) {
      name_ = stem;
      for (int i = 0; i < 6; ++i) name_ += kLetters[letter(random)];
      // Made as the system makes any new file, with the user's permission mask applied.
      fd_ = FileDescriptor(::openat(directory_, name_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (!fd_.IsOpen() && errno != EEXIST) break;
    }
    error_ = fd_.IsOpen() ? 0 : errno;
    if (fd_.IsOpen()) removal_.Hold(directory_, name_);
  }
  ~NewFile() {
    fd_.Close();
    const SignalsHeld held;
    if (placed_ || error_ != 0) return;
    ::unlinkat(directory_, name_.c_str(), 0);
    removal_.Release();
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

  // Puts the file in the place of `target`, in the same directory, whatever is there now: a
  // link that appeared there since is replaced, not followed.
  int PutInPlaceOf(const std::string& target) {
    const SignalsHeld held;
    if (::renameat(directory_, name_.c_str(), directory_, target.c_str()) != 0) return errno;
    placed_ = true;
    removal_.Release();
    return 0;
  }

 private:
  int directory_;
  std::string name_;
  FileDescriptor fd_{-1};
  int error_ = 0;
  bool placed_ = false;
  RemovalOnSignal removal_;
};

std::optional<std::string> Replace(const InDirectory& target, const struct stat* old,
                                   std::string_view content) {
  // A file its owner made read-only is not replaced behind its back.
  if (old != nullptr && ::faccessat(target.directory.Get(), target.name.c_str(), W_OK,
                                    AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    return Reason(errno);
  }
  NewFile file(target.directory.Get(), target.name);
  if (file.Error() != 0) return Reason(file.Error());
  if (old != nullptr) file.TakeOver(*old);
  if (const int failure = file.Write(content)) return Reason(failure);
  if (const int failure = file.PutInPlaceOf(target.name)) return Reason(failure);
  return std::nullopt;
}

// Opens a FIFO or a device for writing without waiting at the opening: a FIFO with no reader
// is tried again until one comes or the wait is over.
FileDescriptor OpenInPlace(const InPlace& target) {
  const auto giveUp = std::chrono::steady_clock::now() + kReaderWait;
  for (;;) {
    FileDescriptor fd(::openat(target.directory.Get(), target.name.c_str(),
                               O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.IsOpen() || !target.fifo || errno != ENXIO ||
        std::chrono::steady_clock::now() >= giveUp) {
      return fd;
    }
    std::this_thread::sleep_for(kReaderPoll);
  }
}

std::optional<std::string> WriteInPlace(const InPlace& target, std::string_view content) {
  FileDescriptor fd = OpenInPlace(target);
  if (!fd.IsOpen()) {
    return target.fifo && errno == ENXIO ? "no program opened the FIFO for reading" : Reason(errno);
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
  Target target = LookUp(name);
  if (auto* missing = std::get_if<Missing>(&target)) return Replace(*missing, nullptr, data);
  if (auto* existing = std::get_if<Existing>(&target)) {
    return Replace(*existing, &existing->status, data);
  }
  if (auto* inPlace = std::get_if<InPlace>(&target)) return WriteInPlace(*inPlace, data);
  return std::get<std::string>(std::move(target));
}

bool WouldReplace(const std::string& target, const std::string& input) {
  struct stat written {};
  struct stat read {};
  if (::stat(target.c_str(), &written) != 0 || !S_ISREG(written.st_mode)) return false;
  const int found = input == "-" ? ::fstat(STDIN_FILENO, &read) : ::stat(input.c_str(), &read);
  return found == 0 && S_ISREG(read.st_mode) && SameFile(written, read);
}

std::optional<StandardStream> OwnOutputReplaced(const std::string& target) {
  struct stat written {};
  if (::stat(target.c_str(), &written) != 0 || !S_ISREG(written.st_mode)) return std::nullopt;
  for (const auto& [fd, stream] : {std::pair{STDOUT_FILENO, StandardStream::kOutput},
                                   std::pair{STDERR_FILENO, StandardStream::kError}}) {
    struct stat output {};
    if (::fstat(fd, &output) == 0 && SameFile(written, output)) return stream;
  }
  return std::nullopt;
}
