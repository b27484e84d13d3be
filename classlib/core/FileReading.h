#pragma once

#include <cstddef>
#include <string>

#include "BulkMemory.h"
#include "FileName.h"

// Reads a whole file into memory, read only, by the rule its name comes with (see FileName).
// A regular file that another program holds open for writing is refused: on Windows the
// system refuses it, and keeps other programs from writing it while it is read; on Linux it is
// looked for (FileWriters.h says how far that sees), and a file that changes while it is read
// is refused as well.
//
// Raises EFOpenError "Cannot open file <shown name>" when the file cannot be opened or read to
// its end, with a cause that says why: the system's reason, the kind of thing the name leads to,
// who holds the file open for writing, or that it changed while it was read.
std::string ReadWholeFile(const FileName& file);

// A file's content in bulk memory: the first `length` characters of `chars`.
struct BulkText {
  BulkArray<char> chars;
  std::size_t length = 0;
};

// The same as ReadWholeFile, into bulk memory: for long texts that are read once and worked
// through in place.
BulkText ReadWholeFileInBulk(const FileName& file);

// Where the platform's side of reading puts a file's content: room that it fills and, when it
// is full, asks to grow.
class FileContent {
 public:
  // Makes room for `size` characters in all, keeping the first `kept`; gives where they start.
  virtual char* Resize(std::size_t size, std::size_t kept) = 0;

 protected:
  ~FileContent() = default;
};

// The platform's side of ReadWholeFile: opens the file as it does, with the same errors, and
// reads it whole into `content`; gives how many characters it read.
std::size_t ReadFileInto(const FileName& file, FileContent& content);
