#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "CodePage.h"
#include "FileWriters.h"
#include "ProcessFiles.h"

namespace {

enum class LeaseAnswer { kNoWriter, kWriter, kNoLease };

// Blocks the signal that tells a lease's holder of a program opening the file, in this thread
// alone, for as long as it lives; it then takes such a signal if one came while it was blocked.
class LeaseSignalHeld {
 public:
  LeaseSignalHeld() noexcept {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGIO);
    pthread_sigmask(SIG_BLOCK, &signal_, &before_);
    sigset_t pending;
    sigpending(&pending);
    pendingBefore_ = sigismember(&pending, SIGIO) == 1;
  }
  ~LeaseSignalHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  LeaseSignalHeld(const LeaseSignalHeld&) = delete;
  LeaseSignalHeld& operator=(const LeaseSignalHeld&) = delete;

  // Takes the signal if it came since this began; whether it did. One that was waiting
  // already belongs to someone else and is left alone.
  bool TakeNew() noexcept {
    if (pendingBefore_) return false;
    const timespec noWait{};
    return sigtimedwait(&signal_, nullptr, &noWait) == SIGIO;
  }

 private:
  sigset_t signal_;
  sigset_t before_;
  bool pendingBefore_ = false;
};

// Takes a read lease and gives it back at once. The system grants it only while no one has the
// file open for writing, this process included.
LeaseAnswer AskWithLease(int fd) {
  // The signal telling of a breaking open goes to the descriptor's owner: this thread, which
  // blocks it, rather than the whole process, whose other threads may not.
  const f_owner_ex thisThread{F_OWNER_TID, ::gettid()};
  if (::fcntl(fd, F_SETOWN_EX, &thisThread) != 0) return LeaseAnswer::kNoLease;
  LeaseSignalHeld signal;
  if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0) {
    return errno == EAGAIN ? LeaseAnswer::kWriter : LeaseAnswer::kNoLease;
  }
  ::fcntl(fd, F_SETLEASE, F_UNLCK);
  // A program that opened the file for writing while the lease was held broke it.
  return signal.TakeNew() ? LeaseAnswer::kWriter : LeaseAnswer::kNoWriter;
}

std::string HeldBy(const WriterSeen& writer) {
  if (writer.process == ::getpid()) {
    const char* as = writer.descriptor == STDOUT_FILENO   ? ", as its standard output"
                     : writer.descriptor == STDERR_FILENO ? ", as its standard error"
                                                          : "";
    return std::string("this program holds it open for writing") + as;
  }
  return "process " + std::to_string(writer.process) + " (" + OutsideTextToCp1252(writer.name) +
         ") holds it open for writing";
}

std::string CannotTell(const std::string& why) {
  return "whether another program holds it open for writing cannot be told: " +
         OutsideTextToCp1252(why);
}

// Who holds the file open for writing, which the lease told: named when it can be seen.
std::string WriterNamed(const struct stat& file) {
  const ProcessLook look = LookThroughProcesses(file);
  return look.writer ? HeldBy(*look.writer) : "another program holds it open for writing";
}

}  // namespace

std::optional<std::string> ReasonNotToRead(int fd, const struct stat& file) {
  switch (AskWithLease(fd)) {
    case LeaseAnswer::kNoWriter:
      return std::nullopt;
    case LeaseAnswer::kWriter:
      return WriterNamed(file);
    case LeaseAnswer::kNoLease:
      break;
  }
  const ProcessLook look = LookThroughProcesses(file);
  if (look.cannotTell) return CannotTell(*look.cannotTell);
  if (look.writer) return HeldBy(*look.writer);
  return std::nullopt;
}
