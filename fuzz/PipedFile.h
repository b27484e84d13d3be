#pragma once

#include <optional>
#include <string_view>

#include "classlib/core/FileName.h"

// A maze file's content waiting in a pipe, named as a command line names a pipe. Reading a
// regular file first looks through every process's open files for a writer, which costs a few
// milliseconds and would cut the runs a second to a few dozen; a pipe is read as it is, through
// the same reading and splitting.
class PipedFile {
 public:
  // None when the content does not fit into a pipe; a regular file must hold it then.
  static std::optional<PipedFile> Holding(std::string_view content);

  ~PipedFile();
  PipedFile(PipedFile&& other) noexcept;
  PipedFile(const PipedFile&) = delete;
  PipedFile& operator=(const PipedFile&) = delete;
  PipedFile& operator=(PipedFile&&) = delete;

  // The name that reads the content once.
  FileName Name() const;

 private:
  explicit PipedFile(int readEnd) noexcept : readEnd_(readEnd) {}

  int readEnd_;
};
