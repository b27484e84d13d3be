#include <dirent.h>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "FileDescriptor.h"
#include "FileWriters.h"

// Every process's open files are listed under /proc/<pid>/fd, one link a descriptor, and
// /proc/<pid>/fdinfo/<fd> tells how each was opened. A process whose list this one may not
// read is passed over. Looking costs a few system calls a process and one a descriptor, so
// the directories are read straight into a buffer of their own.

namespace {

bool IsNumber(const char* name) noexcept { return name[0] >= '0' && name[0] <= '9'; }

// Hands `found` the directory `path` (under `parent`), open, and the name of each of its
// entries that is a number, until it answers true; whether it did.
template <typename Found>
bool AnyNumberedEntry(int parent, const std::string& path, Found found) {
  const FileDescriptor directory(
      ::openat(parent, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.IsOpen()) return false;
  alignas(dirent64) char entries[16384];
  for (;;) {
    const ssize_t filled = ::getdents64(directory.Get(), entries, sizeof entries);
    if (filled <= 0) return false;
    for (ssize_t at = 0; at < filled;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      if (IsNumber(entry->d_name) && found(directory.Get(), entry->d_name)) return true;
    }
  }
}

// Whether the link names the file. The file the link leads to is asked with what the system
// already knows of it, so that a file on a network share that no longer answers never stalls
// the look.
bool LeadsTo(int fds, const char* link, const struct stat& file) {
  struct statx target {};
  if (::statx(fds, link, AT_STATX_DONT_SYNC, STATX_INO, &target) != 0) return false;
  return target.stx_ino == file.st_ino &&
         makedev(target.stx_dev_major, target.stx_dev_minor) == file.st_dev;
}

// "flags:" in fdinfo is the open's flags in octal.
bool OpenedForWriting(int proc, const std::string& fdInfo) {
  const FileDescriptor info(::openat(proc, fdInfo.c_str(), O_RDONLY | O_CLOEXEC));
  if (!info.IsOpen()) return false;
  char text[512];
  const ssize_t count = ::read(info.Get(), text, sizeof text - 1);
  if (count <= 0) return false;
  text[count] = '\0';
  const char* flags = std::strstr(text, "flags:");
  if (flags == nullptr) return false;
  const unsigned long mode = std::strtoul(flags + std::strlen("flags:"), nullptr, 8);
  return (mode & O_ACCMODE) != O_RDONLY;
}

}  // namespace

bool SeenOpenForWriting(const struct stat& file) {
  const FileDescriptor proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!proc.IsOpen()) return false;
  return AnyNumberedEntry(proc.Get(), ".", [&](int, const char* pid) {
    const std::string process(pid);
    return AnyNumberedEntry(proc.Get(), process + "/fd", [&](int fds, const char* fd) {
      return LeadsTo(fds, fd, file) && OpenedForWriting(proc.Get(), process + "/fdinfo/" + fd);
    });
  });
}
