#pragma once

#include <sys/stat.h>

// Whether a process that this one may look at holds the file open for writing, this one
// included. Looking disturbs no one: no lock or lease is taken, so no other program's open
// waits or fails, and no signal comes of it.
//
// What cannot be seen counts as no writer: the processes of other users (unless this one is
// privileged), of other containers, and of other machines that share the file system; a
// program that writes through a shared mapping after closing the file; and a writer that
// comes after the look.
bool SeenOpenForWriting(const struct stat& file);
