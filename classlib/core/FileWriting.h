#pragma once

#include <optional>
#include <string>
#include <string_view>

// Writes `data` as the whole content of the file `name`, so that a failure loses nothing. The
// name is handed to the system as a program's arguments come from it (see
// CommandLineArguments).
// - A regular file, or a name not there yet: the data goes into a new file beside the real
//   target (links followed), flushed to the disk and then put in the target's place, taking
//   the old file's permissions. Until then, and whenever writing fails, the old file, a link
//   to it and everything else stay as they were. A file its owner made read-only is left alone.
//   On POSIX systems the name is looked up once: the new file is made and put in place in the
//   directory found then, and a name found missing is made as it is, even if a link appears
//   there meanwhile. A link in a directory that everyone may write and only owners may remove
//   from is followed only if this user or the directory's owner made it. A signal that ends
//   the program while the new file is written removes it first (see RemovalOnSignal).
// - A device (a terminal, the null device) or a pipe or FIFO: written in place, never emptied
//   first or removed. A FIFO that no program opens for reading within a second is a failure,
//   not a wait for ever.
// Gives none when every byte reached the file, otherwise the system's reason in UTF-8.
std::optional<std::string> WriteWholeFile(const std::string& name, std::string_view data);

// Whether writing the file `target` would replace the regular file `input` ("-" for standard
// input) that is read: the same file, also under another name or through a link.
bool WouldReplace(const std::string& target, const std::string& input);

enum class StandardStream { kOutput, kError };

// Which of the program's standard output and standard error writing the file `target` would
// replace, when either is written to that very regular file: its output would be lost.
std::optional<StandardStream> OwnOutputReplaced(const std::string& target);
