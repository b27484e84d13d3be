/*
 * Runs a test body in a forked child whose RLIMIT_AS is set to its current address space plus a
 * headroom. The child's result string comes back to the parent through a pipe, and the parent
 * reads it to EOF before reaping the child. A child killed by a signal is reported as a note
 * appended to whatever it had already written.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "LimitedChild.h"

namespace {

// The first field of /proc/self/statm is the total program size in pages; multiplying by the page
// size gives bytes.
std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
    // An error or a zero-byte write ends the loop, leaving the parent with a truncated result.
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, count);
  return text;
}

[[noreturn]] void RunChild(int out, std::size_t headroom,
                           const std::function<std::string()>& work) {
  std::string result;
  if (!LimitAddressSpaceGrowth(headroom)) {
    result = "cannot limit the address space";
  } else {
    try {
      result = work();
    } catch (...) {
      result = "an exception escaped the work";
    }
  }
  WriteAll(out, result);
  ::_exit(0);  // no exit handlers: they belong to the parent
}

}  // namespace

bool LimitAddressSpaceGrowth(std::size_t headroom) {
  // For example, 20 MiB in use plus 64 MiB of headroom gives an 84 MiB limit. Setting the hard
  // limit as well means the unprivileged child cannot raise it again.
  const rlim_t limit = AddressSpaceInUse() + headroom;
  const rlimit addressSpace{limit, limit};
  return ::setrlimit(RLIMIT_AS, &addressSpace) == 0;
}

std::string RunInLimitedChild(std::size_t headroom, const std::function<std::string()>& work) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot fork");
  if (pid == 0) {
    ::close(ends[0]);
    RunChild(ends[1], headroom, work);
  }
  ::close(ends[1]);
  // The pipe is read before waitpid, so a child writing more than the pipe buffer holds cannot
  // block forever. EOF arrives only because the parent closed its own write end.
  std::string result = ReadAll(ends[0]);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status))
    result += "[child died with signal " + std::to_string(WTERMSIG(status)) + "]";
  return result;
}

std::string WhyAddressSpaceCannotBeLimited() {
  if (!UnderAddressSanitizer()) return "";
  return "AddressSanitizer reserves terabytes of shadow memory, so no address-space limit can "
         "be set under it";
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  // GCC marks AddressSanitizer builds with __SANITIZE_ADDRESS__, while Clang reports it through
  // __has_feature.
  return true;
#elif defined(__has_feature)
  return __has_feature(address_sanitizer);
#else
  return false;
#endif
}
