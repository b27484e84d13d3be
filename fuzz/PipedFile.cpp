/*
 * Puts a maze file's content into a pipe and closes the write end at once, so a reader gets the
 * content and then end of file. Only the read end lives on in the object, which closes it when it
 * goes and hands it over when moved.
 */
#include "PipedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

std::optional<PipedFile> PipedFile::Holding(std::string_view content) {
  int ends[2];
  // O_CLOEXEC keeps both ends from being inherited by any program the process starts.
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  PipedFile file(ends[0]);
  // The whole content must fit at once, as nothing reads it before the write end is closed.
  const bool fits =
      content.size() < 65536 || ::fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(content.size())) >=
                                    static_cast<int>(content.size());
  // The content must go in with one write; a short write counts as failure.
  const bool written = fits && ::write(ends[1], content.data(), content.size()) ==
                                   static_cast<ssize_t>(content.size());
  ::close(ends[1]);
  if (!written) return std::nullopt;
  return file;
}

PipedFile::~PipedFile() {
  if (readEnd_ >= 0) ::close(readEnd_);
}

// The moved-from object is left with -1, so its destructor closes nothing.
PipedFile::PipedFile(PipedFile&& other) noexcept : readEnd_(std::exchange(other.readEnd_, -1)) {}

FileName PipedFile::Name() const {
  // Opening this path gives a new handle on the same pipe, so whoever reads it by name takes the
  // content out of it.
  return FileName::FromCommandLine("/proc/self/fd/" + std::to_string(readEnd_));
}
