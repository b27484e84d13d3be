/*
 * Gives the fuzz target a uniquely named file in the temporary directory: the constructor creates
 * it empty with mkstemp, each Write replaces its whole content, and the destructor unlinks it.
 */
#include "ScratchFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

ScratchFile::ScratchFile()
    : path_((std::filesystem::temp_directory_path() / "maze-fuzz-XXXXXX").string()) {
  // mkstemp replaces the XXXXXX in place, so afterwards path_ holds the real name.
  const int fd = ::mkstemp(path_.data());
  if (fd < 0) throw std::runtime_error("cannot make " + path_);
  ::close(fd);
}

ScratchFile::~ScratchFile() { ::unlink(path_.c_str()); }

void ScratchFile::Write(std::string_view content) const {
  // O_TRUNC drops whatever an earlier Write left.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot write " + path_);
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t count = ::write(fd, content.data() + written, content.size() - written);
    // An error or a zero-byte write ends the loop, and the shortfall is raised only after the
    // descriptor is closed.
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  ::close(fd);
  if (written < content.size()) throw std::runtime_error("cannot write " + path_);
}
