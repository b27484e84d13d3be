#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

// Whether a program holds a regular file open for writing, asked of this process's open
// descriptor `fd` for the file `file` just before it is read. Gives why the file is not to be
// read (code-page text, as a cause for the file error): who holds it open for writing, or why
// that cannot be told. Gives none when no one holds it open for writing.
//
// How it asks. The system itself is asked, through a lease: a read lease is granted only while
// no descriptor anywhere on the machine has the file open for writing, and it is given back at
// once. This costs two system calls, however many processes and descriptors the machine has.
// Where the system grants no lease (a file that this user does not own, unless the program
// runs as root; a file system without leases, such as some network shares), the processes
// are looked through instead (ProcessFiles.h), which costs a few system calls a process.
//
// What the lease sees: every open for writing on this machine, whoever made it: any user's,
// any container's, any thread's (one with descriptors of its own, or one that outlived the
// process's first thread, included), one still held by a shared mapping after its descriptor
// was closed, and this process's own (its standard output, say).
//
// What it cannot see: programs on other machines that share the file system; a program that
// opens the file for writing just after the look (the reading refuses a file that changes
// while it is read); a program that writes without opening the file for writing.
//
// What looking through the processes sees: the threads' descriptors of every process that this
// user may look at, that is its own processes, or all of them for root. It cannot see other
// users' processes, which is all that could write a file of theirs that this user may not
// write; other containers' processes; writing through a shared mapping after the descriptor was
// closed. Where it cannot look (/proc is not the system's own list of this process's
// processes, or descriptors or memory run out), it says so instead of passing the file.
//
// What the lease does to others. While it is held, for a few microseconds, another program
// that opens the file for writing waits until it is given back; one that opens it with
// O_NONBLOCK is told EWOULDBLOCK, as for any file under a lease. The system tells the lease's
// holder of such an open with a signal, which goes to this thread alone and is taken here, so no
// signal reaches another program and none is left for this one.
std::optional<std::string> ReasonNotToRead(int fd, const struct stat& file);
