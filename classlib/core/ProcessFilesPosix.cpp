#include <dirent.h>
#include <fcntl.h>
#include <linux/kcmp.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FileDescriptor.h"
#include "ProcessFiles.h"
#include "SystemMessage.h"

// Each process is /proc/<pid>, each of its threads /proc/<pid>/task/<tid>, whose fd directory
// holds one link a descriptor and whose fdinfo/<fd> tells how each was opened. Threads mostly
// share one table of descriptors; one that made a table of its own, or that outlived the
// process's first thread, is seen only under its own task directory.

namespace {

bool IsNumber(const char* name) noexcept { return name[0] >= '0' && name[0] <= '9'; }

// Errors that say an entry is gone or not this process's to see: it is passed over.
bool PassesOver(int error) noexcept {
  return error == ENOENT || error == ESRCH || error == EACCES || error == EPERM;
}

// Whether two threads share one table of descriptors; false when the system cannot say.
bool ShareDescriptors(pid_t a, pid_t b) noexcept {
  return ::syscall(SYS_kcmp, a, b, KCMP_FILES, 0, 0) == 0;
}

class ProcessLooker {
 public:
  explicit ProcessLooker(const struct stat& file) : file_(file) {}

  ProcessLook Run() {
    proc_ = FileDescriptor(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc_.IsOpen()) return CannotTell("/proc cannot be opened: " + SystemMessage(errno));
    if (const auto problem = ProcProblem()) return CannotTell(*problem);
    // This process first: it is the one to name when it holds the file itself.
    const std::string self = std::to_string(::getpid());
    if (!LookAtProcess(self.c_str())) {
      EachNumbered(proc_.Get(), [&](const char* pid) { return pid != self && LookAtProcess(pid); });
    }
    ProcessLook look;
    if (failure_) {
      look.cannotTell = failure_;
    } else {
      look.writer = std::move(found_);
    }
    return look;
  }

 private:
  static ProcessLook CannotTell(std::string why) {
    return ProcessLook{std::nullopt, std::move(why)};
  }

  // Why /proc is not this system's list of this process's processes, if it is not.
  std::optional<std::string> ProcProblem() const {
    struct statfs system {};
    if (::fstatfs(proc_.Get(), &system) != 0 || system.f_type != PROC_SUPER_MAGIC) {
      return "/proc is not the system's list of processes";
    }
    char self[32];
    const ssize_t length = ::readlinkat(proc_.Get(), "self", self, sizeof self);
    if (length <= 0 ||
        std::string(self, static_cast<std::size_t>(length)) != std::to_string(::getpid())) {
      return "/proc lists the processes of another process namespace";
    }
    return std::nullopt;
  }

  // Opens a directory under /proc; not open when it is gone or not this process's to see,
  // and then a failure of any other kind is kept, which ends the look.
  FileDescriptor OpenDirectory(const std::string& path) {
    FileDescriptor directory(
        ::openat(proc_.Get(), path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) NoteFailure(errno);
    return directory;
  }

  void NoteFailure(int error) {
    if (!PassesOver(error) && !failure_) {
      failure_ = "the processes' open files cannot be looked through: " + SystemMessage(error);
    }
  }

  bool Ended() const noexcept { return found_.has_value() || failure_.has_value(); }

  // Hands `each` the name of each numbered entry of an open directory, until it answers true
  // or the look has ended.
  template <typename Each>
  void EachNumbered(int directory, Each each) {
    alignas(dirent64) char entries[16384];
    for (;;) {
      const ssize_t filled = ::getdents64(directory, entries, sizeof entries);
      if (filled < 0) NoteFailure(errno);
      if (filled <= 0) return;
      for (ssize_t at = 0; at < filled;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        if (IsNumber(entry->d_name) && (each(entry->d_name) || Ended())) return;
      }
    }
  }

  // Only root may look at other users' processes: theirs are passed over without a look.
  bool MayLookAt(const char* pid) const {
    if (::geteuid() == 0) return true;
    struct stat owner {};
    return ::fstatat(proc_.Get(), pid, &owner, AT_SYMLINK_NOFOLLOW) == 0 &&
           owner.st_uid == ::geteuid();
  }

  // Looks through the descriptors of each thread of the process whose table is not one already
  // looked through.
  bool LookAtProcess(const char* pid) {
    if (!MayLookAt(pid)) return false;
    const std::string process(pid);
    const FileDescriptor tasks = OpenDirectory(process + "/task");
    if (!tasks.IsOpen()) return Ended();
    pid_t lookedThrough = 0;
    EachNumbered(tasks.Get(), [&](const char* tid) {
      const auto thread = static_cast<pid_t>(std::atoi(tid));
      if (lookedThrough != 0 && ShareDescriptors(lookedThrough, thread)) return false;
      const auto held = LookAtDescriptors(process + "/task/" + tid, lookedThrough, thread);
      if (held)
        found_ = WriterSeen{static_cast<pid_t>(std::atoi(pid)), ProcessName(process), *held};
      return held.has_value();
    });
    return Ended();
  }

  // Looks through one thread's descriptors for the file held open for writing: the descriptor
  // that holds it. A thread that has descriptors becomes `lookedThrough`, the one that the
  // process's other threads are compared with.
  std::optional<int> LookAtDescriptors(const std::string& task, pid_t& lookedThrough,
                                       pid_t thread) {
    const FileDescriptor fds = OpenDirectory(task + "/fd");
    if (!fds.IsOpen()) return std::nullopt;
    std::optional<int> held;
    EachNumbered(fds.Get(), [&](const char* fd) {
      if (lookedThrough == 0) lookedThrough = thread;
      if (LeadsTo(fds.Get(), fd) && OpenedForWriting(task + "/fdinfo/" + fd)) held = std::atoi(fd);
      return held.has_value();
    });
    return held;
  }

  // Whether the link names the file. The file the link leads to is asked with what the system
  // already knows of it, so that a file on a network share that no longer answers never stalls
  // the look.
  bool LeadsTo(int fds, const char* link) const {
    struct statx target {};
    if (::statx(fds, link, AT_STATX_DONT_SYNC, STATX_INO, &target) != 0) return false;
    return target.stx_ino == file_.st_ino &&
           makedev(target.stx_dev_major, target.stx_dev_minor) == file_.st_dev;
  }

  // "flags:" in fdinfo is the open's flags in octal.
  bool OpenedForWriting(const std::string& fdInfo) {
    const FileDescriptor info(::openat(proc_.Get(), fdInfo.c_str(), O_RDONLY | O_CLOEXEC));
    if (!info.IsOpen()) {
      NoteFailure(errno);
      return false;
    }
    char text[512];
    const ssize_t count = ::read(info.Get(), text, sizeof text - 1);
    if (count <= 0) return false;
    text[count] = '\0';
    const char* flags = std::strstr(text, "flags:");
    if (flags == nullptr) return false;
    const unsigned long mode = std::strtoul(flags + std::strlen("flags:"), nullptr, 8);
    return (mode & O_ACCMODE) != O_RDONLY;
  }

  // The process's name as the system keeps it, without its line end; empty when unknown.
  std::string ProcessName(const std::string& process) const {
    const FileDescriptor comm(
        ::openat(proc_.Get(), (process + "/comm").c_str(), O_RDONLY | O_CLOEXEC));
    char name[64];
    const ssize_t count = comm.IsOpen() ? ::read(comm.Get(), name, sizeof name) : -1;
    if (count <= 0) return {};
    std::string text(name, static_cast<std::size_t>(count));
    if (text.ends_with('\n')) text.pop_back();
    return text;
  }

  const struct stat& file_;
  FileDescriptor proc_{-1};
  std::optional<WriterSeen> found_;
  std::optional<std::string> failure_;
};

}  // namespace

ProcessLook LookThroughProcesses(const struct stat& file) { return ProcessLooker(file).Run(); }
