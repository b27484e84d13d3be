#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

// The open files of the processes that this one may look at, as the system lists them under
// /proc: each thread's descriptors, and how each was opened. Linux only.

// A process seen holding a file open for writing: its id, its name as the system keeps it
// (bytes, as the process set them), and the descriptor it holds the file by.
struct WriterSeen {
  pid_t process = 0;
  std::string name;
  int descriptor = -1;
};

// What a look through the processes came to: a writer, or none, or why the look could not be
// made (in UTF-8), so that none found does not pass for none there.
struct ProcessLook {
  std::optional<WriterSeen> writer;
  std::optional<std::string> cannotTell;
};

// Looks through every process this one may look at, each thread that has descriptors of its
// own included, for one that holds `file` open for writing; this process counts too. Takes a
// few system calls for each process and one for each descriptor. A process whose descriptors
// this one may not read (another user's, unless this one runs as root) is passed over. It
// cannot tell when /proc is not the system's own list of this process's processes, or when the
// descriptors to look with run out.
ProcessLook LookThroughProcesses(const struct stat& file);
