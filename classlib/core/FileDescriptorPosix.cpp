/*
 * Closes owned descriptors and writes whole texts with POSIX calls, retrying after interrupted or
 * short writes and giving failures back as errno values.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"

void FileDescriptor::Reset() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int FileDescriptor::Close() noexcept {
  const int fd = std::exchange(fd_, -1);
  // After EINTR the descriptor is gone all the same, and the data was handed on.
  return fd >= 0 && ::close(fd) != 0 && errno != EINTR ? errno : 0;
}

int WriteAll(int fd, std::string_view data) noexcept {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written > 0) {
      data.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0) {
      // A write that takes no bytes of a nonempty text would otherwise be tried again forever, so
      // it is reported as EIO.
      return EIO;
    } else if (errno == EAGAIN) {
      pollfd room{fd, POLLOUT, 0};
      // The poll waits with no timeout; an interrupted poll just goes back to writing.
      if (::poll(&room, 1, -1) < 0 && errno != EINTR) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}
