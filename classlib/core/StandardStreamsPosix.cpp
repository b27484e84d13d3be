#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "FileDescriptor.h"
#include "StandardStreams.h"
#include "SystemMessage.h"

// Here a stream carries bytes as they are.
void UseBinaryStandardStreams() noexcept {}

void ReserveStandardStreams() noexcept {
  const int wrongWay[] = {O_WRONLY, O_RDONLY, O_RDONLY};
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int reserved = ::open("/dev/null", wrongWay[fd] | O_NOCTTY);
    // Descriptors are handed out lowest first, so this one takes the closed stream's number.
    if (reserved >= 0 && reserved != fd) ::close(reserved);
  }
}

std::optional<std::string> WriteToStandardOutput(std::string_view data) {
  if (const int error = WriteAll(STDOUT_FILENO, data))
    return SystemMessage(static_cast<unsigned long>(error));
  return std::nullopt;
}

std::optional<std::string> CloseStandardOutput() {
  // After EINTR the descriptor is gone all the same, and the data was handed on.
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
    return SystemMessage(static_cast<unsigned long>(errno));
  return std::nullopt;
}
